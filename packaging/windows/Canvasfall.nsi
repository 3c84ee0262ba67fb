; The Windows installer: Canvasfall.scr, its guide and the demo songs and pictures into the fixed
; data folder, for the person who runs it (no administrator needed), and an uninstaller that takes
; away what was installed and leaves the person's list, songs and settings.
;
; makensis -DVERSION=1.2.3 -DSTAGE=folder -DOUTFILE=Canvasfall-Setup.exe -DICON=Canvasfall.ico
;   Canvasfall.nsi
; STAGE holds Canvasfall.scr (stripped), README.txt and the data folder's files as installed;
; ICON is the program's icon, which the installer and the uninstaller wear too.

; 64-bit, as Canvasfall.scr is; it also runs where Windows (or Wine) has no 32-bit part.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "LogicLib.nsh"

!define PRODUCT "Canvasfall"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Canvasfall"
; The program reads its pictures and songs from this folder and no other.
!define DATA_FOLDER "C:\Orvanta\Canvasfall"
; What this installer put in the data folder, so the uninstaller takes away nothing else.
!define INSTALLED_LIST "$INSTDIR\Installed.ini"

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} Setup"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "${DATA_FOLDER}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "FileDescription" "${PRODUCT} screensaver setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "the Canvasfall developers"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 the Canvasfall developers, MIT License"

Page components
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; A file of the demo set, put in place only where the person has none of that name, and noted so
; that uninstalling removes it and never the person's own.
!macro InstallDemoFile FOLDER NAME
  ${IfNot} ${FileExists} "$INSTDIR\${FOLDER}${NAME}"
    SetOutPath "$INSTDIR\${FOLDER}"
    File "/oname=${NAME}" "${STAGE}\${FOLDER}${NAME}"
    WriteINIStr "${INSTALLED_LIST}" "Files" "${FOLDER}${NAME}" "1"
  ${EndIf}
!macroend

!macro RemoveDemoFile FOLDER NAME
  ReadINIStr $0 "${INSTALLED_LIST}" "Files" "${FOLDER}${NAME}"
  ${If} $0 == "1"
    Delete "$INSTDIR\${FOLDER}${NAME}"
  ${EndIf}
!macroend

!macro DemoFiles ACTION
  !insertmacro ${ACTION} "" "1.mid"
  !insertmacro ${ACTION} "" "2.mid"
  !insertmacro ${ACTION} "" "3.mid"
  !insertmacro ${ACTION} "" "4.mid"
  !insertmacro ${ACTION} "" "5.mid"
  !insertmacro ${ACTION} "" "6.mid"
  !insertmacro ${ACTION} "" "7.mid"
  !insertmacro ${ACTION} "" "8.mid"
  !insertmacro ${ACTION} "" "9.mid"
  !insertmacro ${ACTION} "" "10.mid"
  !insertmacro ${ACTION} "" "default.jpg"
  !insertmacro ${ACTION} "" "preview.png"
  !insertmacro ${ACTION} "Pictures\" "cartoon-house.png"
  !insertmacro ${ACTION} "Pictures\" "city-at-dusk.jpg"
  !insertmacro ${ACTION} "Pictures\" "lake-at-sunset.jpg"
  !insertmacro ${ACTION} "Pictures\" "pink-flower.jpg"
  !insertmacro ${ACTION} "Pictures\" "shapes.bmp"
!macroend

; The first list of the demo pictures, as the installer writes it. The uninstaller writes it
; again to tell whether the person's List.txt is still this one.
!macro WriteDemoList PATH
  FileOpen $0 "${PATH}" w
  FileWrite $0 '"$INSTDIR\Pictures\cartoon-house.png"$\r$\n'
  FileWrite $0 '"$INSTDIR\Pictures\city-at-dusk.jpg"$\r$\n'
  FileWrite $0 '"$INSTDIR\Pictures\lake-at-sunset.jpg"$\r$\n'
  FileWrite $0 '"$INSTDIR\Pictures\pink-flower.jpg"$\r$\n'
  FileWrite $0 '"$INSTDIR\Pictures\shapes.bmp"$\r$\n'
  FileClose $0
!macroend

; Compares the files whose paths are on the stack (pushed first, then second) byte by byte and
; leaves "same" or "different" on the stack. A file that cannot be opened is different.
Function un.CompareFiles
  Exch $R1 ; second
  Exch
  Exch $R0 ; first
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  StrCpy $R5 "different"
  ClearErrors
  FileOpen $R2 "$R0" r
  ${IfNot} ${Errors}
    FileOpen $R3 "$R1" r
    ${IfNot} ${Errors}
      FileSeek $R2 0 END $R4
      FileSeek $R3 0 END $0
      ${If} $R4 == $0
        FileSeek $R2 0 SET
        FileSeek $R3 0 SET
        StrCpy $R5 "same"
        ${DoWhile} $R4 > 0
          FileReadByte $R2 $0
          FileReadByte $R3 $1
          ${If} $0 != $1
            StrCpy $R5 "different"
            ${Break}
          ${EndIf}
          IntOp $R4 $R4 - 1
        ${Loop}
      ${EndIf}
      FileClose $R3
    ${EndIf}
    FileClose $R2
  ${EndIf}
  StrCpy $R0 $R5
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd

Section "Canvasfall screensaver" SectionProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}\Canvasfall.scr"
  File "${STAGE}\README.txt"
  !insertmacro DemoFiles InstallDemoFile

  ; A first list of the demo pictures, only where the person has no list of their own.
  ${IfNot} ${FileExists} "$INSTDIR\List.txt"
    !insertmacro WriteDemoList "$INSTDIR\List.txt"
    WriteINIStr "${INSTALLED_LIST}" "Files" "List.txt" "1"
  ${EndIf}

  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} screensaver"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "the Canvasfall developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Canvasfall.scr"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Make it the current screensaver" SectionCurrent
  WriteRegStr HKCU "Control Panel\Desktop" "SCRNSAVE.EXE" "$INSTDIR\Canvasfall.scr"
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\Canvasfall.scr"
  Delete "$INSTDIR\README.txt"
  !insertmacro DemoFiles RemoveDemoFile
  ; The list this installer wrote goes with the pictures it names, but only while it is still
  ; byte for byte what was written: a list the person changed is theirs.
  ReadINIStr $0 "${INSTALLED_LIST}" "Files" "List.txt"
  ${If} $0 == "1"
    InitPluginsDir
    !insertmacro WriteDemoList "$PLUGINSDIR\List.txt"
    Push "$INSTDIR\List.txt"
    Push "$PLUGINSDIR\List.txt"
    Call un.CompareFiles
    Pop $0
    ${If} $0 == "same"
      Delete "$INSTDIR\List.txt"
    ${EndIf}
  ${EndIf}
  Delete "${INSTALLED_LIST}"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: the person's list, pictures and songs keep their folders.
  RMDir "$INSTDIR\Pictures"
  RMDir "$INSTDIR"
  ; The vendor's folder above the data folder, when nothing else lives there.
  RMDir "$INSTDIR\.."

  ReadRegStr $0 HKCU "Control Panel\Desktop" "SCRNSAVE.EXE"
  ${If} $0 == "$INSTDIR\Canvasfall.scr"
    DeleteRegValue HKCU "Control Panel\Desktop" "SCRNSAVE.EXE"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
