// The encoding in which the terminal sends and shows text.
#pragma once

#include <cstdint>

namespace zt {

// How the terminal encodes typed and shown characters.
enum class TextEncoding : std::uint8_t { kUtf8, kLatin1 };

// The encoding the user's terminal speaks, as the locale variables name it:
// the first of LC_ALL, LC_CTYPE and LANG that is set and not empty decides,
// and a codeset of UTF-8 (however spelled: "UTF-8", "utf8") means UTF-8,
// anything else Latin-1. Read from the names alone, as tmux does, so that it
// holds whether or not that locale is installed, and the program's own
// locale stays "C" (nothing in it reads bytes by the user's locale).
TextEncoding EncodingOfLocale(const char* lcAll, const char* lcCtype, const char* lang);

// The same for this process's environment.
TextEncoding LocaleEncoding();

}  // namespace zt
