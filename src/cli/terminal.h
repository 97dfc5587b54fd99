#pragma once
// The terminal around the program: whether a person watches standard
// error, and the encoding in which texts for people are written there.

#include <string>
#include <string_view>

namespace quenzar::cli {

enum class Stream { output, error };

// Reads the character set of the user's locale (only that part of it: the
// program's numbers never follow a locale). Called once at start.
void readTerminalSettings();

// Whether standard error is a terminal, or a console on Windows.
bool errorIsTerminal();

// The width of the terminal or console that standard error shows on, in
// columns; 80 where it cannot be told.
int errorColumns();

// Whether standard output is a terminal, or a console on Windows.
bool outputIsTerminal();

// Whether standard output is a Windows console, which takes characters
// rather than bytes (written through the console's own text interface, they
// show right in every code page). Never on other systems.
bool outputIsConsole();

// Whether text for the terminal is best written in GBK: where the locale's
// character set is GBK or one of its relatives (GB2312, GB18030), on
// Windows where the console's or else the system's code page is 936 or
// GB18030. Elsewhere, also in the plain C locale, UTF-8.
bool terminalIsGbk();

// An argument of the command line as the program reads it, UTF-8: on
// Linux the locale's bytes, so a GBK locale's arguments are converted (and
// paths go back to GBK bytes for the file system); Windows gives UTF-8.
std::string argumentText(std::string_view bytes);

// A text for people (UTF-8) in the bytes writeMessage writes to a file or
// a pipe: the terminal's encoding.
std::string messageBytes(std::string_view utf8);

// A text for people (UTF-8): help, errors, progress. In the terminal's
// encoding, or as characters to a Windows console; written at once.
void writeMessage(Stream stream, std::string_view utf8);

// Bytes as they are, to standard output or standard error. False, with
// errno or the last error set, when they could not all be written.
bool writeBytes(Stream stream, std::string_view bytes);

// Why the writeBytes just before failed, for people (UTF-8): the system's
// reason in the user's language.
std::string writeFailureReason();

}  // namespace quenzar::cli
