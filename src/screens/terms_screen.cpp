/*
 * Describes the payment-terms page as a constant layout and leaves drawing and editing to
 * FieldListScreen. TermsLayout hands out that same object, so other users of the layout cannot
 * drift from the screen.
 */
#include "screens/terms_screen.h"

#include <string_view>


namespace zt {
namespace {

// Each label ends in 25 dashes, the field's width, and "10" takes the place of "#1", so all have
// one length.
constexpr std::string_view kLabels[] = {
    "Enter New Terms For Selection #1: -------------------------",
    "Enter New Terms For Selection #2: -------------------------",
    "Enter New Terms For Selection #3: -------------------------",
    "Enter New Terms For Selection #4: -------------------------",
    "Enter New Terms For Selection #5: -------------------------",
    "Enter New Terms For Selection #6: -------------------------",
    "Enter New Terms For Selection #7: -------------------------",
    "Enter New Terms For Selection #8: -------------------------",
    "Enter New Terms For Selection #9: -------------------------",
    "Enter New Terms For Selection 10: -------------------------",
};

// Ten rows from 8 end at 17, just above the list box's bottom edge at 18.
constexpr FieldListLayout kLayout{
    .firstSlot = PaymentTerms,
    .firstRow = 8,
    .column = 46,
    .width = 25,
    .titleBox = {2, 24, 4, 58},
    .title = " CUSTOMIZE TERMS & CONDITIONS ",
    .listBox = {7, 9, 18, 73},
    .labels = kLabels,
    .upperCaseAtEnd = true,
};

}  // namespace

void TermsScreen(ConfigTable& table) { FieldListScreen(table, kLayout); }

const FieldListLayout& TermsLayout() { return kLayout; }

}  // namespace zt
