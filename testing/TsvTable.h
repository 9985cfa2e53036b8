#pragma once
// Loads a table of cases from a tab-separated file. Lines that are blank or
// begin with '#' are skipped; every row remembers its line, so a failure names
// the row that broke. The cell "(empty)" stands for the empty text;
// UnescapeCell reads \xHH escapes, so a cell can stand for any byte.

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

struct TTsvRow {
  int Line = 0;
  std::vector<std::string> Cells;
  const std::string& operator[](std::size_t I) const { return Cells.at(I); }
  std::string Where(const std::string& File) const { return File + ":" + std::to_string(Line); }
};

inline std::vector<TTsvRow> LoadTsv(const std::string& Path, std::size_t Columns) {
  std::ifstream In(Path);
  if (!In) throw std::runtime_error("cannot read " + Path);
  std::vector<TTsvRow> Rows;
  std::string Text;
  for (int Line = 1; std::getline(In, Text); ++Line) {
    if (Text.empty() || Text[0] == '#') continue;
    TTsvRow Row{Line, {}};
    std::size_t From = 0;
    for (std::size_t Tab; (Tab = Text.find('\t', From)) != std::string::npos; From = Tab + 1)
      Row.Cells.push_back(Text.substr(From, Tab - From));
    Row.Cells.push_back(Text.substr(From));
    for (auto& Cell : Row.Cells)
      if (Cell == "(empty)") Cell.clear();
    if (Row.Cells.size() != Columns)
      throw std::runtime_error(Row.Where(Path) + ": expected " + std::to_string(Columns) + " columns");
    Rows.push_back(std::move(Row));
  }
  if (Rows.empty()) throw std::runtime_error(Path + " holds no rows");
  return Rows;
}

/// Cell with each \xHH escape replaced by the byte it names (NUL included).
inline std::string UnescapeCell(const std::string& Cell) {
  std::string Out;
  for (std::size_t I = 0; I < Cell.size(); ++I) {
    if (Cell.compare(I, 2, "\\x") == 0 && I + 3 < Cell.size()) {
      Out += static_cast<char>(std::stoi(Cell.substr(I + 2, 2), nullptr, 16));
      I += 3;
    } else {
      Out += Cell[I];
    }
  }
  return Out;
}
