// Reading pieces of news from a terminal, for tests that drive real
// programs through vivar_write and vivar_read.
#ifndef VIVAR_TESTS_READSUPPORT_H
#define VIVAR_TESTS_READSUPPORT_H

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "testSupport.h"

namespace vivartest {

// One vivar_read call is packed into a Piece, and a loop gathers such Pieces until a predicate
// accepts one, the terminal ends or time runs out. Tests then look at the last Piece, check its op
// bits, or print the whole list in a failure message.
struct Piece {
  int result = 0;
  int ops = 0, vals = 0, row = 0, col = 0, crow = 0, ccol = 0;
  std::u16string text;
  std::vector<uint16_t> style;
  std::string ascii() const {
    std::string s;
    for (char16_t c : text) s += c < 0x80 ? static_cast<char>(c) : '?';
    return s;
  }
};

inline Piece read_piece(int index, int timeout_ms, int capacity = 4096) {
  std::vector<UNICHAR> buf(capacity);
  std::vector<unsigned short> style(capacity);
  Piece p;
  p.result = vivar_read(index, timeout_ms, buf.data(), capacity, style.data(), &p.ops, &p.vals,
                        &p.row, &p.col, &p.crow, &p.ccol);
  // A result of -3 still carries text and counts as a full buffer, 4096 units by default; other
  // negative results leave text and style empty.
  int n = p.result == -3 ? capacity : p.result;
  if (n > 0) {
    p.text = u16(buf.data(), n);
    p.style.assign(style.begin(), style.begin() + n);
  }
  return p;
}

// Reads pieces until `done(piece)` holds for one of them (which is returned
// last), the terminal ends, or `limit_ms` pass.
inline std::vector<Piece> read_pieces_until(int index,
                                            const std::function<bool(const Piece&)>& done,
                                            int limit_ms = 10000) {
  std::vector<Piece> pieces;
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - start)
                       .count();
    if (elapsed > limit_ms) break;
    Piece p = read_piece(index, 50);
    // The failing piece is kept but not shown to `done`, so callers must check the last piece
    // themselves.
    if (p.result < 0 && p.result != -3) {
      pieces.push_back(p);
      break;
    }
    // Empty reads are dropped, so the result is empty if nothing came before the limit.
    if (p.ops == 0 && p.result == 0) continue;
    pieces.push_back(p);
    if (done(p)) break;
  }
  return pieces;
}

inline std::string describe(const std::vector<Piece>& pieces) {
  std::string s;
  char head[64];
  for (const Piece& p : pieces) {
    snprintf(head, sizeof head, "[%d ops=%x] ", p.result, p.ops);
    s += head + p.ascii() + "\n";
  }
  return s;
}

inline bool has(const Piece& p, int ops) {
  // Needs all the bits given, not just one of them.
  return (p.ops & ops) == ops;
}

}  // namespace vivartest

#endif
