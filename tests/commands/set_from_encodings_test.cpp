// --set-from with the files that Windows' tools write: the same settings
// from UTF-8 with a mark and from UTF-16, as from plain UTF-8.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "commands/settings_commands.h"
#include "support/scratch_folder.h"

namespace zt::test {
namespace {

using namespace std::string_literals;

// "PaymentTerms1=Café ╔" and "SalesTaxRate=.07", CR LF ends, in each form.
TEST(SetFromEncodings, UTF16AndAMarkedUTF8FileSetWhatPlainUTF8Sets) {
  const std::string utf8 = "PaymentTerms1=Caf\xC3\xA9 \xE2\x95\x94\r\nSalesTaxRate=.07\r\n";
  std::string little = "\xFF\xFE";
  for (const char16_t unit : u"PaymentTerms1=Caf\u00e9 \u2554\r\nSalesTaxRate=.07\r\n"s) {
    little += static_cast<char>(unit & 0xFF);
    little += static_cast<char>(unit >> 8);
  }
  std::string expected;
  for (const std::string& input : {utf8, "\xEF\xBB\xBF" + utf8, little}) {
    const ScratchFolder folder;
    WriteFile("in.txt", input);
    std::ostringstream out, err;
    const CommandStreams io{out, err, TextEncoding::kUtf8};
    ASSERT_EQ(SetSettingsFrom("in.txt", io), kDone) << err.str();
    const std::string saved = ReadConfigFile();
    EXPECT_NE(saved.find("CAF\x82 \xC9"), std::string::npos) << saved;
    if (expected.empty()) expected = saved;
    EXPECT_EQ(saved, expected);
  }
}

}  // namespace
}  // namespace zt::test
