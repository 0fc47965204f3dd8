#include "platform/storage/SaveLogCheck.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include <fmt/format.h>

namespace zp {
namespace {

// The file formats' numbers, all big-endian.
constexpr std::size_t kDatabaseHeader = 100;
constexpr std::size_t kPageSizeAt = 16;  // 2 bytes; 1 means 65536
constexpr std::size_t kSaveIdAt = 68;    // the application id, 4 bytes
constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrameHeader = 24;
constexpr std::uint32_t kLogMagic = 0x377f0682;  // and 0x377f0683: the checksums' byte order

std::uint32_t Read32(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// Up to `count` bytes at `offset`; fewer at the file's end.
std::vector<unsigned char> ReadAt(std::ifstream& in, std::uint64_t offset, std::size_t count) {
    std::vector<unsigned char> bytes(count);
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(in ? count : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

}  // namespace

std::optional<std::string> ForeignLogReason(const std::string& databasePath) {
    std::ifstream database(databasePath, std::ios::binary);
    std::ifstream log(databasePath + "-wal", std::ios::binary);
    if (!database || !log) return std::nullopt;
    const std::vector<unsigned char> head = ReadAt(database, 0, kDatabaseHeader);
    const std::vector<unsigned char> logHead = ReadAt(log, 0, kLogHeader);
    // A database not written yet, or a log SQLite passes over (and resets).
    if (head.size() < kDatabaseHeader || logHead.size() < kLogHeader) return std::nullopt;
    if ((Read32(logHead.data()) & ~1u) != kLogMagic) return std::nullopt;

    const std::uint32_t stored = std::uint32_t{head[kPageSizeAt]} << 8 | head[kPageSizeAt + 1];
    const std::uint32_t pageSize = stored == 1 ? 65536 : stored;
    const std::uint32_t logPageSize = Read32(logHead.data() + 8);
    const std::uint32_t salt1 = Read32(logHead.data() + 16), salt2 = Read32(logHead.data() + 20);
    const std::vector<unsigned char> firstFrame = ReadAt(log, kLogHeader, kFrameHeader);
    if (firstFrame.size() < kFrameHeader) return std::nullopt;  // no page in it
    if (logPageSize != pageSize) {
        return fmt::format("the write-ahead log beside it (\"-wal\") holds pages of {} bytes, the save's are {}: it "
                           "is another database's; move it away to open the save as it was last checkpointed",
                           logPageSize, pageSize);
    }
    const std::uint32_t saveId = Read32(head.data() + kSaveIdAt);
    if (saveId == 0) return std::nullopt;  // a save from before the ids
    // Frames of the log's present run carry its salts; SQLite stops at the first that does not.
    for (std::uint64_t at = kLogHeader;; at += kFrameHeader + pageSize) {
        const std::vector<unsigned char> frame = ReadAt(log, at, kFrameHeader + kDatabaseHeader);
        if (frame.size() < kFrameHeader + kDatabaseHeader) break;
        if (Read32(frame.data() + 8) != salt1 || Read32(frame.data() + 12) != salt2) break;
        if (Read32(frame.data()) != 1) continue;
        const std::uint32_t logSaveId = Read32(frame.data() + kFrameHeader + kSaveIdAt);
        if (logSaveId != saveId) {
            return fmt::format("the write-ahead log beside it (\"-wal\") belongs to another save (save id {:08x}, "
                               "this file's {:08x}); move it away to open the save as it was last checkpointed",
                               logSaveId, saveId);
        }
    }
    return std::nullopt;
}

}  // namespace zp
