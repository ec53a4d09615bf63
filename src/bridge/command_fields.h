// What of the print server's words may reach the assistant's command line.
// The assistant reads "|" as the end of a command in its mailbox and a line end
// as the end of a log line; it trims blanks, and a blank ends a match text. So a
// state reason passes only as a keyword, and a printer's name as one field of
// printable ASCII without "|" or blanks.
#pragma once

#include <string>
#include <string_view>

namespace assistant::bridge {

// An IPP keyword: a lowercase letter, then lowercase letters, digits, "-", "." or "_",
// 255 characters at most.
bool isKeyword(std::string_view word);

// The text with every byte outside printable ASCII, every blank, "|" and "%", and a
// "-" at its start, written as "%" and two upper-case hex digits ("lab|1" gives
// "lab%7C1"): distinct names stay distinct, and nothing in them can end a command,
// a line or a match text, or look like an option.
std::string commandField(std::string_view text);

}  // namespace assistant::bridge
