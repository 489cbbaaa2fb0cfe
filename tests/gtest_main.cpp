#include <QApplication>
#include <gtest/gtest.h>

// Fonts and painting need an application object; the tests run offscreen.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
