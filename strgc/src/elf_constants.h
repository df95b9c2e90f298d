// The few numbers of the ELF and System V ABI (with the x86 and PowerPC
// supplements) that the collector needs, and the 32-bit record layouts as
// byte offsets, since fields are read through ElfImage rather than structs.
#pragma once

#include <cstdint>

namespace strgc {
namespace elf {

// For section headers, program headers and symbols these sizes are minimums, and the file states
// its own entry size. A section header size of 64 is therefore valid and makes 64 the step between
// headers.
constexpr uint32_t kEhdrSize = 52;
constexpr uint32_t kShdrSize = 40;
constexpr uint32_t kPhdrSize = 32;
constexpr uint32_t kSymSize = 16;
// Dynamic entries are stepped through at this fixed size.
constexpr uint32_t kDynSize = 8;
constexpr uint32_t kRelSize = 8;
// A Rela record is a Rel record followed by a 4-byte addend, hence 12 bytes against 8.
constexpr uint32_t kRelaSize = 12;
constexpr uint32_t kVerdefSize = 20;
constexpr uint32_t kVerdauxSize = 8;
constexpr uint32_t kVerneedSize = 16;
constexpr uint32_t kVernauxSize = 16;

// e_ident and the header.
constexpr int kEiClass = 4, kEiData = 5, kEiVersion = 6;
constexpr uint8_t kClass32 = 1, kData2Lsb = 1, kData2Msb = 2, kVersionCurrent = 1;
// Fields two bytes apart, such as kEPhentsize and kEPhnum, are 16-bit and need u16; the entry
// point and the table offsets are 32-bit.
constexpr uint32_t kEType = 16, kEMachine = 18, kEEntry = 24, kEPhoff = 28, kEShoff = 32,
                   kEPhentsize = 42, kEPhnum = 44, kEShentsize = 46, kEShnum = 48, kEShstrndx = 50;
// Position-independent executables carry this type too, so it does not single out libraries.
constexpr uint16_t kEtDyn = 3;
// Relocation type numbers have meaning only together with the machine, so the two sets below must
// not be mixed.
constexpr uint16_t kEm386 = 3, kEmPpc = 20;

// Section header fields.
constexpr uint32_t kShName = 0, kShType = 4, kShFlags = 8, kShAddr = 12, kShOffset = 16,
                   kShSize = 20, kShLink = 24, kShInfo = 28, kShAddralign = 32, kShEntsize = 36;
// The two GNU types lie in the range that ELF reserves for operating systems, far above the
// generic ones.
constexpr uint32_t kShtSymtab = 2, kShtStrtab = 3, kShtDynamic = 6, kShtNobits = 8, kShtDynsym = 11,
                   kShtGnuVerdef = 0x6ffffffd, kShtGnuVerneed = 0x6ffffffe;
// A bit to be tested with a mask, as other flags may be set beside it.
constexpr uint32_t kShfAlloc = 0x2;
// Values from kShnLoreserve up are not section indexes. kShnXindex says that the real index did
// not fit in 16 bits and is stored elsewhere; for the name table that is the link field of section
// 0.
constexpr uint16_t kShnUndef = 0, kShnLoreserve = 0xff00, kShnAbs = 0xfff1, kShnCommon = 0xfff2,
                   kShnXindex = 0xffff;

// Program header fields.
constexpr uint32_t kPType = 0, kPOffset = 4, kPVaddr = 8, kPPaddr = 12, kPFilesz = 16, kPMemsz = 20,
                   kPFlags = 24, kPAlign = 28;
constexpr uint32_t kPtLoad = 1;

// Symbol fields.
constexpr uint32_t kStName = 0, kStValue = 4, kStInfo = 12, kStShndx = 14;
// The type is the low four bits of the info byte, so 0x16 is a global TLS symbol: 0x16 & 0xf = 6.
// In a shared object its value is an offset into the TLS block, not an address.
constexpr uint8_t kSttTls = 6;

// Dynamic tags.
constexpr uint32_t kDtNull = 0, kDtNeeded = 1, kDtPltrelsz = 2, kDtPltgot = 3, kDtHash = 4,
                   kDtStrtab = 5, kDtSymtab = 6, kDtRela = 7, kDtRelasz = 8, kDtRelaent = 9,
                   kDtStrsz = 10, kDtInit = 12, kDtFini = 13, kDtSoname = 14, kDtRpath = 15,
                   kDtRel = 17, kDtRelsz = 18, kDtRelent = 19, kDtPltrel = 20, kDtDebug = 21,
                   kDtJmprel = 23, kDtInitArray = 25, kDtFiniArray = 26, kDtRunpath = 29,
                   kDtPreinitArray = 32, kDtSymtabShndx = 34, kDtRelrsz = 35, kDtRelr = 36,
                   kDtRelrent = 37;
// The values of kDtAuxiliary and kDtFilter are string table offsets. kDtPpcGot is in the
// processor-specific range, where another machine may give the same number a different meaning.
constexpr uint32_t kDtGnuHash = 0x6ffffef5, kDtTlsdescPlt = 0x6ffffef6, kDtTlsdescGot = 0x6ffffef7,
                   kDtGnuConflict = 0x6ffffef8, kDtGnuLiblist = 0x6ffffef9, kDtConfig = 0x6ffffefa,
                   kDtDepaudit = 0x6ffffefb, kDtAudit = 0x6ffffefc, kDtPltpad = 0x6ffffefd,
                   kDtMovetab = 0x6ffffefe, kDtSyminfo = 0x6ffffeff, kDtVersym = 0x6ffffff0,
                   kDtVerdef = 0x6ffffffc, kDtVerneed = 0x6ffffffe, kDtPpcGot = 0x70000000,
                   kDtAuxiliary = 0x7ffffffd, kDtFilter = 0x7fffffff;

// Relocation fields and the types whose words or addends hold addresses.
constexpr uint32_t kROffset = 0, kRInfo = 4, kRAddend = 8;
// 32-bit x86 normally uses Rel records, which keep the addend in the relocated word itself.
constexpr uint32_t kR386JmpSlot = 7, kR386Relative = 8, kR386Irelative = 42;
// PowerPC uses Rela records, so the addend is read from the record at kRAddend.
constexpr uint32_t kRPpcNone = 0, kRPpcAddr32 = 1, kRPpcCopy = 19, kRPpcGlobDat = 20,
                   kRPpcJmpSlot = 21, kRPpcRelative = 22, kRPpcDtpmod32 = 68, kRPpcTprel32 = 73,
                   kRPpcDtprel32 = 78, kRPpcIrelative = 248;

// Version records.
constexpr uint32_t kVdNdx = 4, kVdCnt = 6, kVdAux = 12, kVdNext = 16;
constexpr uint32_t kVdaName = 0, kVdaNext = 4;
// The aux and next fields are byte distances from the start of the record that holds them, not
// file offsets, and a next of 0 ends the chain.
constexpr uint32_t kVnCnt = 2, kVnFile = 4, kVnAux = 8, kVnNext = 12;
constexpr uint32_t kVnaName = 8, kVnaNext = 12;

}  // namespace elf
}  // namespace strgc
