// A test-only program: reads a screenshot of a terminal window (the XWD
// file that `xwd -id WINDOW` writes, 24 or 32 bits a pixel) cell by cell.
//
//   cell_shot grid FILE COLUMNS ROWS
//       The cell grid of the page: the page's background colour (the
//       commonest in the picture's left tenth) spans COLUMNS columns and ROWS
//       rows; prints the grid's left and top pixel and a cell's width and
//       height.
//   cell_shot shape FILE LEFT TOP WIDTH HEIGHT ROW COLUMN
//       What the cursor looks like in that cell (0-based), against the
//       background of the cell to its right: "block", "underline", "bar",
//       "none" (the cell is plain background), or "other".
//   cell_shot same FILE FILE
//       Whether two screenshots show the same colours in every pixel (a
//       pixel's unused bits aside): prints "same", or where the first
//       difference is; exits 1 when they differ.
//
// The cells read are blank ones, so whatever differs from the background
// in them is the cursor.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
  std::uint32_t At(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "cell_shot: %s\n", why.c_str());
  std::exit(2);
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The header's fields, each a big-endian 32-bit number, by their place.
enum Field : std::size_t {
  kHeaderSize = 0, kWidth = 4, kHeight = 5, kByteOrder = 7, kBitsPerPixel = 11, kBytesPerLine = 12,
  kRedMask = 14, kGreenMask = 15, kBlueMask = 16, kColours = 19,
};
constexpr std::size_t kFields = 25;
constexpr std::size_t kColourEntry = 12;

int Shift(std::uint32_t mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++shift;
  return shift;
}

Picture Read(const char* file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < kFields * 4) Fail(std::string("no XWD file: ") + file);
  auto field = [&](Field f) { return BigEndian(bytes, f * 4); };
  const std::uint32_t bits = field(kBitsPerPixel);
  if (bits != 32 && bits != 24) Fail("only 24 and 32 bits a pixel are read");
  Picture picture;
  picture.width = static_cast<int>(field(kWidth));
  picture.height = static_cast<int>(field(kHeight));
  const std::size_t line = field(kBytesPerLine);
  const std::size_t start = field(kHeaderSize) + field(kColours) * kColourEntry;
  if (bytes.size() < start + line * static_cast<std::size_t>(picture.height)) Fail("the picture is cut short");
  const bool msbFirst = field(kByteOrder) == 1;
  const std::uint32_t masks[] = {field(kRedMask), field(kGreenMask), field(kBlueMask)};
  const std::size_t size = bits / 8;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::size_t at = start + static_cast<std::size_t>(y) * line + static_cast<std::size_t>(x) * size;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
        pixel |= msbFirst ? byte << (8 * (size - 1 - i)) : byte << (8 * i);
      }
      std::uint32_t rgb = 0;
      for (std::uint32_t mask : masks) rgb = rgb << 8 | ((pixel & mask) >> Shift(mask) & 0xFF);
      picture.rgb.push_back(rgb);
    }
  }
  return picture;
}

struct Box {
  int left, top, width, height;
};

std::uint32_t Commonest(const Picture& picture, const Box& box) {
  std::map<std::uint32_t, int> counts;
  for (int y = box.top; y < box.top + box.height; ++y)
    for (int x = box.left; x < box.left + box.width; ++x) ++counts[picture.At(x, y)];
  std::uint32_t commonest = 0;
  int most = -1;
  for (const auto& [colour, count] : counts)
    if (count > most) commonest = colour, most = count;
  return commonest;
}

void Grid(const Picture& picture, int columns, int rows) {
  // Boxes fill the middle of the page, a scroll bar may stand at its side:
  // the page's own colour is the commonest in the left tenth.
  const std::uint32_t page = Commonest(picture, {0, 0, picture.width / 10, picture.height});
  int left = picture.width, right = -1, top = picture.height, bottom = -1;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.At(x, y) == page) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  // Rounded: the last row's lowest lines may show something else.
  auto size = [](int span, int count) { return (span + count / 2) / count; };
  std::printf("%d %d %d %d\n", left, top, size(right - left + 1, columns), size(bottom - top + 1, rows));
}

bool Differs(std::uint32_t a, std::uint32_t b) {
  constexpr int kApart = 60;  // summed over the three channels
  int distance = 0;
  for (int shift = 0; shift < 24; shift += 8)
    distance += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  return distance > kApart;
}

const char* Shape(const Picture& picture, const Box& cell, std::uint32_t background) {
  std::vector<int> inRow(static_cast<std::size_t>(cell.height)), inColumn(static_cast<std::size_t>(cell.width));
  int marked = 0;
  for (int y = 0; y < cell.height; ++y)
    for (int x = 0; x < cell.width; ++x)
      if (Differs(picture.At(cell.left + x, cell.top + y), background)) {
        ++inRow[static_cast<std::size_t>(y)], ++inColumn[static_cast<std::size_t>(x)], ++marked;
      }
  const int area = cell.width * cell.height;
  if (marked * 50 < area) return "none";
  if (marked * 2 >= area) return "block";
  // A line across the bottom with nothing above it, or down the left side.
  auto full = [](int count, int length) { return count * 10 >= length * 6; };
  int bottomLines = 0, above = 0, leftLines = 0, beside = 0;
  for (int y = 0; y < cell.height; ++y) {
    if (y * 10 >= cell.height * 7) bottomLines += full(inRow[static_cast<std::size_t>(y)], cell.width);
    else if (y * 10 < cell.height * 6) above += inRow[static_cast<std::size_t>(y)];
  }
  for (int x = 0; x < cell.width; ++x) {
    if (x * 10 < cell.width * 3) leftLines += full(inColumn[static_cast<std::size_t>(x)], cell.height);
    else if (x * 10 >= cell.width * 4) beside += inColumn[static_cast<std::size_t>(x)];
  }
  if (bottomLines > 0 && above * 20 < area) return "underline";
  if (leftLines > 0 && beside * 20 < area) return "bar";
  return "other";
}

int Number(const char* text) { return std::atoi(text); }

int Same(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) {
    std::printf("%dx%d, then %dx%d\n", a.width, a.height, b.width, b.height);
    return 1;
  }
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.At(x, y) != b.At(x, y)) {
        std::printf("pixel %d,%d: %06x, then %06x\n", x, y, a.At(x, y), b.At(x, y));
        return 1;
      }
  std::printf("same\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "grid" && argc == 5) {
    Grid(Read(argv[2]), Number(argv[3]), Number(argv[4]));
    return 0;
  }
  if (command == "shape" && argc == 9) {
    const Picture picture = Read(argv[2]);
    const int left = Number(argv[3]), top = Number(argv[4]), width = Number(argv[5]), height = Number(argv[6]);
    const int row = Number(argv[7]), column = Number(argv[8]);
    const Box cell{left + column * width, top + row * height, width, height};
    const Box next{cell.left + width, cell.top, width, height};
    if (width <= 0 || height <= 0 || next.left + width > picture.width || cell.top + height > picture.height ||
        cell.left < 0 || cell.top < 0)
      Fail("the cell is not in the picture");
    std::printf("%s\n", Shape(picture, cell, Commonest(picture, next)));
    return 0;
  }
  if (command == "same" && argc == 4) return Same(Read(argv[2]), Read(argv[3]));
  std::fprintf(stderr, "usage: cell_shot grid FILE COLUMNS ROWS | shape FILE LEFT TOP WIDTH HEIGHT ROW COLUMN | same FILE FILE\n");
  return 2;
}
