#include <QGuiApplication>
#include <gtest/gtest.h>

// Picture reading and drawing need Qt's image plugins and a GUI application object.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
