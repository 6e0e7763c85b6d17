// duelboard-drive: the app's main screen without a window, run by commands
// on standard input (the automation protocol).
#include <iostream>

#include "app/app_classes.h"
#include "hosts/drive/drive_app.h"

int main(int argc, char** argv) {
    return duelboard::RunDriver(argc, argv, std::cin, std::cout, std::cerr, duelboard::AppClasses());
}
