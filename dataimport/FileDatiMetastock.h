#pragma once
#include <array>
#include <cstdint>
#include <vector>

// One price record: date (digits YYYMMDD as a number), open, high, low,
// close, volume, open interest.
using RecordDatiMetastock = std::array<float, 7>;

// The result of reading one price file F<n>.dat / F<n>.mwd.
struct FileDatiMetastock {
    int32_t ultimoRecord = 0;                  // the header's last-record number
    int32_t primaWordIntestazione = 0;
    std::vector<RecordDatiMetastock> record;   // records 1 .. ultimoRecord - 1
};
