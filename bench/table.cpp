/*
 * Collects rows of text and prints them in aligned columns. The header is row 0 and fixes the
 * column count; Add fits each later row to it, so Print can index widths by column. Print measures
 * all rows before it writes the first.
 */
#include "table.h"

#include <algorithm>

namespace zt::bench {
namespace {

// Display width of UTF-8 text: its code points (the tables hold no wide glyphs).
std::size_t Width(const std::string& text) {
  // Continuation bytes have the form 10xxxxxx; counting the others counts "é" (two bytes) once.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xc0) != 0x80; }));
}

}  // namespace

Table::Table(std::vector<std::string> header, std::size_t leftColumns) : leftColumns_(leftColumns) {
  rows_.push_back(std::move(header));
}

void Table::Add(std::vector<std::string> row) {
  // Short rows gain empty cells; extra cells are dropped.
  row.resize(rows_.front().size());
  rows_.push_back(std::move(row));
}

void Table::Print(std::ostream& out) const {
  std::vector<std::size_t> widths(rows_.front().size(), 0);
  for (const auto& row : rows_)
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
  for (const auto& row : rows_) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string pad(widths[c] - Width(row[c]), ' ');
      if (c > 0) line += "  ";
      line += c < leftColumns_ ? row[c] + pad : pad + row[c];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  }
}

}  // namespace zt::bench
