#pragma once
// Code page 936 as a table, generated at build time (gbk_table.py): the
// character of every double-byte code. Lead bytes 0x81 to 0xFE, trail bytes
// 0x40 to 0xFE; the slots of trail 0x7F, which no code uses, hold 0.

namespace quenzar::web::gbk_table {

inline constexpr int kFirstLead = 0x81;
inline constexpr int kLeads = 0xFE - kFirstLead + 1;
inline constexpr int kFirstTrail = 0x40;
inline constexpr int kTrails = 0xFE - kFirstTrail + 1;

extern const char16_t kDoubleByte[kLeads * kTrails];

}  // namespace quenzar::web::gbk_table
