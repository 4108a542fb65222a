/*
 * Turns the three content structs into flat bytes and reads them back. Each encoder appends values
 * through a ByteWriter, and the matching decoder pulls them through a ByteReader in the same
 * order, so the sequence of calls is itself the format and both sides must change together. A
 * decoder stops at the first value that does not fit, and the reader's position then becomes the
 * valid length that callers test with Has. No state survives between calls.
 */
#include "game/state/save_format.hpp"

#include <cstring>
#include <limits>
#include <utility>

namespace game::save {
namespace {

// Append-only, with no check against a layout: the capacity is just a reservation, so an extra or
// misplaced value yields a different file rather than an error.
class ByteWriter {
public:
    explicit ByteWriter(size_t capacity) { bytes_.reserve(capacity); }

    void Int32(int32_t value) { Unsigned(static_cast<uint32_t>(value), 4); }
    void Bool(bool value) { bytes_.push_back(value ? 1 : 0); }
    void Real(float value) {
        // Widening a float to double is exact, so a finite value comes back from ByteReader::Real
        // unchanged.
        const double wide = value;
        uint64_t bits = 0;
        std::memcpy(&bits, &wide, sizeof bits);
        Unsigned(bits, 8);
    }
    void Vec3(const glm::vec3& v) {
        Real(v.x);
        Real(v.y);
        Real(v.z);
    }

    // Moves the buffer out, so this is the last call on a writer.
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    void Unsigned(uint64_t value, int count) {
        // Shifting instead of copying memory puts the low byte first on any host: the int32 1
        // becomes 01 00 00 00.
        for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }

    std::vector<uint8_t> bytes_;
};

// Reads values in file order and stops at the first one the bytes do not fully hold; after that
// every read returns false and leaves its target untouched.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t position() const { return pos_; }
    // Cannot wrap below zero, because pos_ advances only after Unsigned has checked that the bytes
    // are there.
    size_t remaining() const { return bytes_.size() - pos_; }

    bool Int32(int32_t& out) {
        uint64_t value = 0;
        if (!Unsigned(value, 4)) return false;
        out = static_cast<int32_t>(static_cast<uint32_t>(value));
        return true;
    }
    bool Bool(bool& out) {
        uint64_t value = 0;
        if (!Unsigned(value, 1)) return false;
        out = value != 0;
        return true;
    }
    bool Real(float& out) {
        uint64_t bits = 0;
        if (!Unsigned(bits, 8)) return false;
        double wide = 0.0;
        std::memcpy(&wide, &bits, sizeof wide);
        out = Narrow(wide);
        return true;
    }
    bool Vec3(glm::vec3& out) {
        // The temporary keeps `out` untouched when a later component is cut off. The position may
        // still have moved past x or y by then.
        glm::vec3 v;
        if (!Real(v.x) || !Real(v.y) || !Real(v.z)) return false;
        out = v;
        return true;
    }

private:
    // Converting a finite double beyond the float range is undefined; saturate to infinity, which
    // the restore rules then reject like any other non-finite value.
    static float Narrow(double value) {
        constexpr double kMax = std::numeric_limits<float>::max();
        // NaN fails both comparisons and reaches the cast, which keeps it NaN for the restore
        // rules to see.
        if (value > kMax) return std::numeric_limits<float>::infinity();
        if (value < -kMax) return -std::numeric_limits<float>::infinity();
        return static_cast<float>(value);
    }

    bool Unsigned(uint64_t& out, int count) {
        // A failed read leaves pos_ in place, so position() marks the end of the last complete
        // value.
        if (remaining() < static_cast<size_t>(count)) return false;
        uint64_t value = 0;
        // The byte is widened before the shift, since shifting a plain int by up to 56 bits would
        // be undefined.
        for (int i = 0; i < count; ++i) value |= uint64_t{bytes_[pos_ + static_cast<size_t>(i)]} << (8 * i);
        pos_ += static_cast<size_t>(count);
        out = value;
        return true;
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// Both figures are sizes of the whole file, not of the valid prefix.
std::string Truncated(size_t have, size_t need) {
    return "data ends after " + std::to_string(have) + " bytes, " + std::to_string(need) +
           " expected";
}

// Fills `progress` for a fixed-size layout once reading stopped at `reader`.
void Finish(DecodeProgress& progress, const ByteReader& reader, size_t available, size_t need) {
    // With 150 bytes of MainData, the music volume at 144..152 does not fit, so validBytes is 144
    // and the error says 150 of 162. Bytes beyond the layout are not an error, as the position
    // stops at `need`.
    progress.validBytes = reader.position();
    if (progress.validBytes < need) progress.error = Truncated(available, need);
}

}  // namespace

// Two coins give 16 + 2 * 72 = 160 bytes.
std::vector<uint8_t> EncodeField(const FieldData& content) {
    ByteWriter out(field_layout::FileSize(content.coins.size()));
    out.Int32(SAVE_DATA_VER);
    out.Real(content.pusherAngle);
    // The count must precede the records, because the decoder takes the number of coins to read
    // from it.
    out.Int32(static_cast<int32_t>(content.coins.size()));
    for (const SavedCoin& coin : content.coins) {
        out.Vec3(coin.position);
        out.Vec3(coin.eulerDegrees);
        out.Vec3(coin.velocity);
    }
    return out.Take();
}

// The sizes add up to 4 + 4 + 20 + 72 + 8 + 32 + 4 + 16 + 2 = 162. The spans in main_layout state
// the same positions separately, and loading consults them through Has, so a moved or added value
// needs both updated.
std::vector<uint8_t> EncodeMain(const MainData& content) {
    ByteWriter out(main_layout::kFileSize);
    out.Int32(SAVE_DATA_VER);
    out.Int32(content.coin);
    for (int32_t w : content.win) out.Int32(w);
    for (const BingoCellData& cell : content.cells) {
        out.Int32(cell.number);
        out.Int32(cell.dividend);
    }
    out.Int32(content.goalBonus);
    out.Int32(content.fieldBall);
    for (int32_t face : content.continueChancePocket) out.Int32(face);
    out.Int32(content.slotMode);
    out.Real(content.bgmVolume);
    out.Real(content.seVolume);
    out.Bool(content.forceSeven);
    out.Bool(content.godHands);
    return out.Take();
}

std::vector<uint8_t> EncodeSub(const SubData& content) {
    ByteWriter out(sub_layout::kFileSize);
    out.Int32(SAVE_DATA_VER);
    out.Int32(content.coin);
    for (bool flag : content.isUnlockGame) out.Bool(flag);
    return out.Take();
}

FieldRead DecodeField(std::span<const uint8_t> bytes) {
    FieldRead result;
    ByteReader in(bytes);
    int32_t count = 0;
    // The chain stops at the first missing value: 10 bytes hold the version but not the angle, so
    // validBytes is 4 and the coin count stays 0.
    if (!in.Int32(result.version) || !in.Real(result.data.pusherAngle) || !in.Int32(count)) {
        Finish(result, in, bytes.size(), field_layout::kHeaderSize);
        return result;
    }
    result.declaredCoinCount = count;
    if (count < 0) {
        // The header itself was complete, so validBytes is 16 and the pusher angle remains usable
        // despite the bad count.
        result.validBytes = in.position();
        result.error = "negative coin count " + std::to_string(count);
        return result;
    }
    // Trust the count only as far as the bytes go, so a damaged count cannot make us reserve
    // gigabytes for records that are not there.
    const size_t wanted = static_cast<size_t>(count);
    // For 190 bytes declaring 5 coins, (190 - 16) / 72 gives 2 whole records, and room is reserved
    // for 2. The third record breaks the loop, validBytes becomes 160 and the error names 376
    // expected bytes.
    const size_t present = in.remaining() / field_layout::kCoinRecordSize;
    result.data.coins.reserve(wanted < present ? wanted : present);
    for (size_t j = 0; j < wanted; ++j) {
        SavedCoin coin;
        if (!in.Vec3(coin.position) || !in.Vec3(coin.eulerDegrees) || !in.Vec3(coin.velocity)) break;
        result.data.coins.push_back(coin);
    }
    // Count whole records only: a partly present record is not part of the valid prefix.
    result.validBytes = field_layout::FileSize(result.data.coins.size());
    if (result.data.coins.size() < wanted) {
        result.error = Truncated(bytes.size(), field_layout::FileSize(wanted));
    }
    return result;
}

MainRead DecodeMain(std::span<const uint8_t> bytes) {
    MainRead result;
    MainData& d = result.data;
    ByteReader in(bytes);
    // Called on the spot so that a return inside a nested loop leaves the whole read sequence yet
    // still reaches Finish below.
    [&] {
        if (!in.Int32(result.version) || !in.Int32(d.coin)) return;
        for (int32_t& w : d.win) {
            if (!in.Int32(w)) return;
        }
        for (BingoCellData& cell : d.cells) {
            if (!in.Int32(cell.number) || !in.Int32(cell.dividend)) return;
        }
        if (!in.Int32(d.goalBonus) || !in.Int32(d.fieldBall)) return;
        for (int32_t& face : d.continueChancePocket) {
            if (!in.Int32(face)) return;
        }
        if (!in.Int32(d.slotMode) || !in.Real(d.bgmVolume) || !in.Real(d.seVolume)) return;
        if (!in.Bool(d.forceSeven) || !in.Bool(d.godHands)) return;
    }();
    Finish(result, in, bytes.size(), main_layout::kFileSize);
    return result;
}

SubRead DecodeSub(std::span<const uint8_t> bytes) {
    SubRead result;
    ByteReader in(bytes);
    if (in.Int32(result.version) && in.Int32(result.data.coin)) {
        // A short file keeps the flags read so far and leaves the rest false; 50 bytes cover the
        // balance and the first 42 flags.
        for (bool& flag : result.data.isUnlockGame) {
            if (!in.Bool(flag)) break;
        }
    }
    Finish(result, in, bytes.size(), sub_layout::kFileSize);
    return result;
}

}  // namespace game::save
