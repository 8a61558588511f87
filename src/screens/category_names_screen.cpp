/*
 * Describes the category names page as data and leaves the drawing and editing to FieldListScreen.
 */
#include "screens/category_names_screen.h"

#include <string_view>


namespace zt {
namespace {

// The number of labels sets the number of fields. Each is 49 characters long with its dashes from
// the 39th, so centring lines them all up.
constexpr std::string_view kLabels[] = {
    "Enter New Name For Sales Category #1: -----------",
    "Enter New Name For Sales Category #2: -----------",
    "Enter New Name For Sales Category #3: -----------",
    "Enter New Name For Sales Category #4: -----------",
    "Enter New Name For Sales Category #5: -----------",
    "Enter New Name For Sales Category #6: -----------",
    "Enter New Name For Sales Category #7: -----------",
    "Enter New Name For Sales Category #8: -----------",
    "Enter New Name For Sales Category #9: -----------",
    "Enter New Name For Sales Category 10: -----------",
    "Enter New Name For 'LABOR CHRGS'....: -----------",
};

// Eleven fields from row 8 end on row 18. Column 54 matches the dashes when a label starts in
// column 16.
constexpr FieldListLayout kLayout{
    .firstSlot = SalesCategoryName,
    .firstRow = 8,
    .column = 54,
    .width = 11,
    .titleBox = {2, 24, 4, 56},
    .title = " RENAME ALL SALES CATEGORIES ",
    .listBox = {7, 12, 19, 68},
    .labels = kLabels,
    .upperCaseAtEnd = false,
};

}  // namespace

void CategoryNamesScreen(ConfigTable& table) { FieldListScreen(table, kLayout); }

const FieldListLayout& CategoryNamesLayout() { return kLayout; }

}  // namespace zt
