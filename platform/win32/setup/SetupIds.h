#pragma once

// The numbers of the dialog's templates and controls, shared by Setup.rc and the code.

#define IDD_SETUP 100
#define IDD_PAINTING_OPTIONS 101
#define IDD_MUSIC_SETTINGS 102

// The dialog frame.
#define IDC_SSTAB1 1000
#define IDC_CMDABOUT 1001
#define IDC_CMDWEBSITE 1002
#define IDC_CMDHELP 1003
#define IDC_CMDOK 1004

// "Painting Options"; the option buttons of a group have consecutive numbers in index order.
#define IDC_FRAME2 1100
#define IDC_OPTGO0 1101
#define IDC_FRAME1 1110
#define IDC_OPTBG0 1111
#define IDC_SCRLLFILTER 1120
#define IDC_LBLFILTER 1121
#define IDC_FLATSCROLLBAR1 1122
#define IDC_LBLSPEED 1123
#define IDC_LIST1 1130
#define IDC_LBLNUM 1131
#define IDC_CMDADD 1132
#define IDC_CMDCLEAR 1133
#define IDC_CMDDELETE 1134
#define IDC_CMDADDFOLDER 1135
#define IDC_LBLNUMCAPTION 1136
#define IDC_CHKFIT 1140
#define IDC_CHKSHUFFLE 1141
#define IDC_CHKALLSCREENS 1142
#define IDC_LBLFILTERHEADING 1150
#define IDC_LBLFILTERLOW 1151
#define IDC_LBLFILTERHIGH 1152
#define IDC_LBLSPEEDHINT 1153

// "Music / Settings"; the song boxes and their test buttons have consecutive numbers too.
#define IDC_CHKMUSIC 1200
#define IDC_CHKMIDI0 1210
#define IDC_CMDTEST0 1220
#define IDC_COMMAND1 1230
#define IDC_CBOSOUNDOFF 1231
#define IDC_FRAME6 1232
#define IDC_CHKCALENDAR 1233
#define IDC_DELAYHEADING 1234
#define IDC_HSBDELAY 1235
#define IDC_LBLDELAY 1236
#define IDC_MOUSEHEADING 1237
#define IDC_HSBMOUSES 1238
#define IDC_TXTMOUSES 1239
#define IDC_CMDRESTORE 1240
#define IDC_LBLWHILERUNNING 1250
#define IDC_LBLKEYQ 1251
#define IDC_LBLKEYN 1252
#define IDC_LBLKEYS 1253
#define IDC_LBLSOUNDOFF 1254
#define IDC_LBLSOUNDOFFUNIT 1255
#define IDC_LBLDELAYHINT 1256
#define IDC_LBLLIGHTTOUCH 1257
#define IDC_LBLHEAVYTOUCH 1258
