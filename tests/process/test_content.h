// A content file for process tests, in the shipped format: one feature, and
// conditions of the three kinds with a closing word for the first.
#pragma once

#include <string>

namespace assistant::testing {

inline const char* const kContent =
    "Process test content\r\nClose\r\nPrinter Help\r\nAssistant\r\nDon't show on card insertion\r\n"
    "Click here for more detail...\r\n-\r\nWelcome\r\nPoint at a part of the printer.\r\n[end]\r\n"
    "1\r\n12, 12, 600, 600\r\ndisplay.htm\r\nDisplay\r\nThe display.\r\n[end]\r\n"
    "4\r\n"
    "e\r\n1\r\nE01\r\ne01.htm\r\nPaper out\r\nLoad paper.\r\n[end]\r\n"
    "e-\r\n0\r\nCLR01\r\n\r\n\r\n[end]\r\n"
    "c+\r\n0\r\nCARD\r\ncard.htm\r\nMemory card inserted\r\nA card is in the slot.\r\n[end]\r\n"
    "d\r\n2\r\nD01\r\nd01.htm\r\nPrinter disconnected\r\nCheck the cable.\r\n[end]\r\n";

// kContent with `fillers` more conditions after its own, which no test command
// matches: every command that matches none of the four scans them all.
inline std::string contentWithFillers(int fillers) {
    std::string content = kContent;
    const std::size_t count = content.find("\r\n4\r\n") + 2;
    content.replace(count, 1, std::to_string(4 + fillers));
    for (int i = 0; i < fillers; ++i) content += "n\r\n0\r\nZ" + std::to_string(i) + "\r\n\r\n\r\n[end]\r\n";
    return content;
}

}  // namespace assistant::testing
