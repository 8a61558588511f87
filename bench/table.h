// A plain text table: columns sized to their widest cell, the first
// `leftColumns` aligned left and the rest right.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace zt::bench {

class Table {
 public:
  Table(std::vector<std::string> header, std::size_t leftColumns);
  void Add(std::vector<std::string> row);
  void Print(std::ostream& out) const;

 private:
  std::vector<std::vector<std::string>> rows_;
  std::size_t leftColumns_;
};

}  // namespace zt::bench
