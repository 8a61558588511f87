/*
 * Folds the deciding locale variable's name and searches it for UTF-8, never calling setlocale.
 */
#include "platform/locale_encoding.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace zt {
namespace {

bool NamesUtf8(const char* name) {
  std::string folded;
  // "en_US.UTF-8" folds to "en_us.utf8", so one search finds either spelling.
  for (const char* c = name; *c != '\0'; ++c)
    if (*c != '-') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return folded.find("utf8") != std::string::npos;
}

}  // namespace

TextEncoding EncodingOfLocale(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* name : {lcAll, lcCtype, lang})
    if (name != nullptr && *name != '\0') return NamesUtf8(name) ? TextEncoding::kUtf8 : TextEncoding::kLatin1;
  return TextEncoding::kLatin1;
}

TextEncoding LocaleEncoding() {
  return EncodingOfLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

}  // namespace zt
