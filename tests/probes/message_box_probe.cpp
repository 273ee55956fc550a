// Shows one message box and prints the answer the program gets from it
// ("Yes", "No" or "Ok"), so a test can click its buttons in a real window.
//   message_box_probe yesno|ok TEXT
#include <cstring>
#include <iostream>

#include "platform/fltk/message_box.h"

int main(int argc, char** argv) {
    using namespace quillery::platform;
    if (argc != 3) {
        std::cerr << "usage: message_box_probe yesno|ok TEXT\n";
        return 2;
    }
    const bool yesNo = std::strcmp(argv[1], "yesno") == 0;
    const MessageResult result = ShowMessageBox(argv[2], "Quillery", yesNo ? MessageIcon::Warning : MessageIcon::Information,
                                                yesNo ? MessageButtons::YesNo : MessageButtons::Ok);
    std::cout << (result == MessageResult::Yes ? "Yes" : result == MessageResult::No ? "No" : "Ok") << std::endl;
    return 0;
}
