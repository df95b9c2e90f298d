#include "hole.h"

#include <algorithm>
#include <vector>

#include "elf_constants.h"
#include "elf_error.h"

namespace strgc {

using namespace elf;

namespace {

// Real shared objects have a handful of loadable segments; the pairwise page
// check below is quadratic, so hostile counts are refused.
constexpr size_t kMaxLoadSegments = 1024;
constexpr uint64_t kPageCheckBudget = uint64_t{1} << 26;
constexpr uint64_t kMaxCandidates = 65536;
constexpr uint64_t kMinPageSize = 4096;

enum class Place { kBefore, kSpans, kAfter, kInside };

Place classify(uint64_t begin, uint64_t end, uint64_t hole_start, uint64_t hole_end) {
  if (end <= hole_start) return Place::kBefore;
  if (begin >= hole_end) return Place::kAfter;
  if (begin <= hole_start && end >= hole_end) return Place::kSpans;
  return Place::kInside;
}

uint64_t find_hole_end(const ElfImage& image, const ElfLayout& layout, uint64_t start) {
  uint64_t end = image.size();
  auto consider = [&](uint64_t boundary) {
    if (boundary > start && boundary < end) end = boundary;
  };
  for (const Section& s : layout.sections()) {
    if (s.index == 0) continue;
    consider(s.offset);
    if (s.has_file_data()) consider(uint64_t{s.offset} + s.size);
    if (s.allocated()) {
      consider(s.addr);
      consider(uint64_t{s.addr} + s.size);
    }
  }
  for (const Segment& p : layout.segments()) {
    consider(p.offset);
    consider(uint64_t{p.offset} + p.filesz);
    consider(p.vaddr);
    consider(uint64_t{p.vaddr} + p.memsz);
  }
  consider(kEhdrSize);
  consider(layout.phoff());
  consider(uint64_t{layout.phoff()} + uint64_t{layout.phnum()} * layout.phentsize());
  consider(layout.shoff());
  consider(uint64_t{layout.shoff()} + uint64_t{layout.shnum()} * layout.shentsize());
  return end;
}

// Everything must move in memory exactly as it moves in the file, since one
// cut serves both; the only place where that holds is where address equals
// offset, and a file that puts allocated data elsewhere is refused.
void check_consistent_layout(const ElfLayout& layout, uint64_t start, uint64_t end) {
  for (const Section& s : layout.sections()) {
    if (s.index == 0 || s.size == 0) continue;
    Place file = s.has_file_data() ? classify(s.offset, uint64_t{s.offset} + s.size, start, end)
                                   : Place::kAfter;
    Place mem = s.allocated() ? classify(s.addr, uint64_t{s.addr} + s.size, start, end) : file;
    if (!s.has_file_data()) file = mem;
    if (file == Place::kInside || mem == Place::kInside || file != mem) {
      throw ElfError(format_message(
          "Unsupported layout: section %u does not move alike in the file and in memory", s.index));
    }
  }
  uint32_t index = 0;
  for (const Segment& p : layout.segments()) {
    ++index;
    if (p.type != kPtLoad || p.memsz == 0) continue;
    Place mem = classify(p.vaddr, uint64_t{p.vaddr} + p.memsz, start, end);
    Place file = p.filesz > 0 ? classify(p.offset, uint64_t{p.offset} + p.filesz, start, end) : mem;
    // A segment whose file part ends before the cut but whose memory reaches
    // past it would need two different rules.
    if (file == Place::kInside || mem == Place::kInside || file != mem) {
      throw ElfError(format_message(
          "Unsupported layout: segment %u does not move alike in the file and in memory",
          index - 1));
    }
  }
}

struct Congruence {
  uint64_t modulus;
  uint64_t residue;
};

// The hole length h must satisfy h = offset (mod align) for every aligned
// section that moves, so it stays aligned after moving down by h.
bool alignment_congruence(const ElfLayout& layout, uint64_t hole_end, Congruence* result,
                          std::string* reason) {
  std::vector<Congruence> constraints;
  for (const Section& s : layout.sections()) {
    if (s.index == 0 || s.addralign <= 1) continue;
    // A NOBITS section has no bytes in the file, so its file offset (which
    // linkers often leave unaligned) constrains nothing.
    bool moves_in_file = s.has_file_data() && s.offset >= hole_end;
    bool moves_in_memory = s.allocated() && s.addr >= hole_end;
    if (!moves_in_file && !moves_in_memory) continue;
    if ((s.addralign & (s.addralign - 1)) != 0) {
      *reason = format_message("Section %u has an alignment of %u, which is not a power of two",
                               s.index, s.addralign);
      return false;
    }
    if (moves_in_file) constraints.push_back({s.addralign, s.offset % s.addralign});
    if (moves_in_memory) constraints.push_back({s.addralign, s.addr % s.addralign});
  }
  Congruence strongest{1, 0};
  for (const Congruence& c : constraints) {
    if (c.modulus > strongest.modulus) strongest = c;
  }
  // All moduli are powers of two, so the strongest one decides the others.
  for (const Congruence& c : constraints) {
    if (strongest.residue % c.modulus != c.residue) {
      *reason = "No hole length keeps every section aligned";
      return false;
    }
  }
  *result = strongest;
  return true;
}

struct PageSpan {
  uint64_t first, last;
};

bool overlaps(const PageSpan& a, const PageSpan& b) {
  return a.first <= b.last && b.first <= a.last;
}

PageSpan pages_of(uint64_t vaddr, uint64_t memsz, uint64_t page) {
  return {vaddr / page, (vaddr + memsz - 1) / page};
}

class SegmentCheck {
 public:
  explicit SegmentCheck(const ElfLayout& layout) {
    for (const Segment& p : layout.segments()) {
      if (p.type != kPtLoad || p.memsz == 0) continue;
      loads_.push_back(p);
      page_ = std::max<uint64_t>(page_, p.align);
    }
    if (loads_.size() > kMaxLoadSegments) {
      throw ElfError(format_message("Too many loadable segments (%zu)", loads_.size()));
    }
    for (const Segment& p : loads_) before_.push_back(pages_of(p.vaddr, p.memsz, page_));
  }

  uint64_t pairs() const { return loads_.size() * loads_.size() / 2 + 1; }
  uint64_t page_size() const { return page_; }

  // True when, after the move, no two loadable segments share a page that
  // they did not share before, and each keeps its address/offset congruence.
  bool keeps_segments_loadable(const Hole& hole) const {
    std::vector<PageSpan> after;
    after.reserve(loads_.size());
    for (const Segment& p : loads_) {
      uint32_t vaddr = hole.address(p.vaddr);
      uint32_t offset = hole.offset(p.offset);
      uint32_t memsz = hole.memsize(p.vaddr, p.memsz);
      if (p.align > 1 && (p.vaddr - p.offset) % p.align == 0 && (vaddr - offset) % p.align != 0) {
        return false;
      }
      after.push_back(pages_of(vaddr, memsz, page_));
    }
    for (size_t i = 0; i < loads_.size(); ++i) {
      for (size_t j = i + 1; j < loads_.size(); ++j) {
        if (overlaps(after[i], after[j]) && !overlaps(before_[i], before_[j])) return false;
      }
    }
    return true;
  }

 private:
  std::vector<Segment> loads_;
  std::vector<PageSpan> before_;
  uint64_t page_ = kMinPageSize;
};

}  // namespace

HolePlan plan_hole(const ElfImage& image, const ElfLayout& layout, uint32_t start) {
  HolePlan plan;
  uint64_t end = find_hole_end(image, layout, start);
  if (end <= start) {
    plan.reason = "Nothing lies between the new string table and the next section";
    return plan;
  }
  check_consistent_layout(layout, start, end);
  Congruence congruence{1, 0};
  if (!alignment_congruence(layout, end, &congruence, &plan.reason)) return plan;

  // Fewer freed bytes than one alignment step (as in a file collected
  // before) is not a fault of the file: there is just nothing to cut.
  uint64_t longest = end - start;
  if (congruence.residue > longest) return plan;
  SegmentCheck segments(layout);
  uint64_t tries =
      std::min(kMaxCandidates, std::max<uint64_t>(1, kPageCheckBudget / segments.pairs()));
  uint64_t len =
      congruence.residue + (longest - congruence.residue) / congruence.modulus * congruence.modulus;
  if (len == 0) return plan;
  for (; len > 0 && tries > 0; --tries) {
    Hole hole;
    hole.end = static_cast<uint32_t>(end);
    hole.len = static_cast<uint32_t>(len);
    hole.index = hole.end - hole.len;
    hole.addr_start = hole.index;
    if (segments.keeps_segments_loadable(hole)) {
      plan.placed = true;
      plan.hole = hole;
      return plan;
    }
    if (len < congruence.modulus) break;
    len -= congruence.modulus;
  }
  // Separate segments move only by whole pages; less than a page is again
  // just too little to cut.
  if (longest >= segments.page_size()) {
    plan.reason = "No cut keeps every loadable segment on pages of its own with its permissions";
  }
  return plan;
}

}  // namespace strgc
