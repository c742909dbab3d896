#pragma once
// SQL text that can only come from the program itself. A SqlText is made from a
// string literal at compile time (or joined from such texts); nothing typed,
// read from a file or received from a peer can become one. Values always travel
// as bound parameters, written "?name" in the text.

#include <QString>
#include <cstddef>

class SqlText {
 public:
  template <std::size_t N>
  consteval SqlText(const char (&literal)[N]) : literal_(literal), size_(N - 1) {}  // NOLINT: implicit by design
  constexpr SqlText() : literal_(""), size_(0) {}

  QString toString() const { return joined_.isNull() ? QString::fromUtf8(literal_, qsizetype(size_)) : joined_; }
  bool isEmpty() const { return joined_.isNull() ? size_ == 0 : joined_.isEmpty(); }

  // Joins two program texts, for statements assembled from fixed alternatives.
  friend SqlText operator+(const SqlText& a, const SqlText& b) {
    SqlText out;
    out.joined_ = a.toString() + b.toString();
    return out;
  }

 private:
  const char* literal_;
  std::size_t size_;
  QString joined_;
};
