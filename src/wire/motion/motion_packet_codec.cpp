/*
 * Packs motion samples into a short text and reads them back. Encode picks the version whose
 * blocks hold what the samples carry, writes a header and records of fixed size through Writer,
 * and appends them as Base64 to the version's prefix. TryDecode finds the version by that prefix,
 * decodes the digits, checks the exact length and only then reads through Reader. IsSound makes
 * the same checks without building samples. The bytes carry no field names, so the writing and
 * reading functions must keep the same order, scales and flags.
 */
#include "wire/motion/motion_packet_codec.h"

#include "engine/core/base64.h"

namespace QRX::Multiplayer::MotionPacketCodec {
namespace {

using namespace engine;
using std::int16_t, std::int32_t, std::int8_t, std::uint16_t, std::uint32_t, std::uint8_t;

// Scales are steps per unit, and with the integer type they set the range: a position has steps of
// 0.01, and a linear velocity in 16 bits ends at about 327.67.
constexpr float PositionScale = 100, QuaternionScale = 32767;
constexpr float LinearVelocityScale = 100, AngularVelocityScale = 1000;
// In 16 bits these end at about 327 for angles, 8191 for wheel rpm in steps of 0.25, and 32.7 for
// heights.
constexpr float WheelAngleScale = 100, WheelRpmScale = 4, WheelHeightScale = 1000;
constexpr float SteeringScale = 127, PedalScale = 255, YawScale = 65535, WalkSpeedScale = 20;

// These belong to the flags byte of the base block, and the next four to that of the character
// block. The values overlap, so a byte must be tested against its own set.
constexpr uint8_t TeleportFlag = 1, WheelsFlag = 2, CharacterCrouchedFlag = 4, SuspensionFlag = 8;
constexpr uint8_t CharacterFlag = 1, OnFootFlag = 2, CharacterTeleportFlag = 4, GroundedFlag = 8;

/// What the records of one packet version hold beyond the base block.
struct Version {
    // Written as the packet's first byte too, where it has to agree with the prefix.
    uint8_t number;
    std::string_view prefix;
    int recordBytes;
    // The defaults describe version 5, and later rows name what differs.
    bool wheels = true, doors = true, siren = true, suspension = false, character = false;
};

// Rows must follow each other by number without gaps, because VersionOf uses the number as an
// index. A record size must match what the reading functions take for that row's blocks.
constexpr Version versions[] = {
    {2, "M2:", LegacySampleBytes, false, false, false},
    {3, "M3:", LegacySampleBytesV3, true, false, false},
    {4, "M4:", LegacySampleBytesV4, true, true, false},
    {5, "M5:", SampleBytes},
    {6, "M6:", CharacterSampleBytes, true, true, true, false, true},
    {7, "M7:", SampleBytes + SuspensionBytes, true, true, true, true, false},
    {8, "M8:", CharacterSampleBytes + SuspensionBytes, true, true, true, true, true},
};
constexpr std::size_t prefixSize = 3;

/// The blocks of a record after the base one, in their order.
constexpr int BaseBytes = LegacySampleBytes, WheelBytes = 16, DoorBytes = 2, SirenBytes = 5;
// Ties the block sizes to the record sizes of the old versions: IsSound finds its offsets by
// adding up these blocks.
static_assert(BaseBytes + WheelBytes == LegacySampleBytesV3 &&
              LegacySampleBytesV3 + DoorBytes == LegacySampleBytesV4 &&
              LegacySampleBytesV4 + SirenBytes == SampleBytes);

// Gives null for an unknown prefix. "M6:" gives 6 - 2 = 4, the fifth row; a character below '0'
// makes a negative number and fails the first test.
const Version* VersionOf(std::string_view encoded) {
    if (encoded.size() < prefixSize || encoded[0] != 'M' || encoded[2] != ':') return nullptr;
    const int number = encoded[1] - '0';
    const int first = versions[0].number;
    return number >= first && number < first + std::ssize(versions) ? &versions[number - first]
                                                                    : nullptr;
}

/// URL-safe Base64, and the standard digits as well, as peers have always been read.
constexpr std::array<int8_t, 256> DigitValues() {
    std::array<int8_t, 256> values{};
    for (int byte = 0; byte < 256; ++byte) {
        const char digit = static_cast<char>(byte);
        values[byte] = digit >= 'A' && digit <= 'Z'   ? digit - 'A'
                       : digit >= 'a' && digit <= 'z' ? digit - 'a' + 26
                       : digit >= '0' && digit <= '9' ? digit - '0' + 52
                       : digit == '-' || digit == '+' ? 62
                       : digit == '_' || digit == '/' ? 63
                                                      : -1;
    }
    return values;
}

/// Each digit's value where it stands in a group of four, so that a group is four looks and an
/// "or"; a non-digit sets the top byte.
constexpr auto placedDigits = [] {
    // The first digit of a group is shifted by 18 bits and the last by 0, so four valid digits
    // fill the low 24 bits and leave the top byte clear.
    constexpr std::array<int8_t, 256> values = DigitValues();
    std::array<std::array<uint32_t, 256>, 4> placed{};
    for (int place = 0; place < 4; ++place) {
        for (int byte = 0; byte < 256; ++byte) {
            placed[place][byte] = values[byte] < 0
                                      ? 0xFF00'0000u
                                      : static_cast<uint32_t>(values[byte]) << (18 - 6 * place);
        }
    }
    return placed;
}();

/// Decodes four digits at a time, since every packet that passes the relay is read. Gives the
/// size, or 0 for a text that is no unpadded Base64 or too long for a packet.
int DecodeDigits(std::string_view text, std::array<uint8_t, MaxPacketBytes>& bytes) {
    // One digit left over holds 6 bits, too few for a byte, so such a length is refused. The
    // second test is the exact decoded size, so the writes below need no bounds check: 7 digits
    // give 5 bytes.
    if (text.size() % 4 == 1 || text.size() * 3 / 4 > bytes.size()) return 0;
    const auto digit = [&](int place, std::size_t i) {
        return placedDigits[place][static_cast<uint8_t>(text[i])];
    };
    std::size_t i = 0, size = 0;
    for (; i + 4 <= text.size(); i += 4) {
        // "TWFu" has the values 19, 22, 5 and 46, which join into 0x4D616E, the three bytes of
        // "Man".
        const uint32_t bits = digit(0, i) | digit(1, i + 1) | digit(2, i + 2) | digit(3, i + 3);
        // One test covers four digits, since any non-digit among them sets the top byte.
        if (bits >> 24) return 0;
        bytes[size] = static_cast<uint8_t>(bits >> 16);
        bytes[size + 1] = static_cast<uint8_t>(bits >> 8);
        bytes[size + 2] = static_cast<uint8_t>(bits);
        size += 3;
    }
    if (i == text.size()) return static_cast<int>(size);
    // Two digits left over hold 12 bits and give one byte; three hold 18 and give two. The spare
    // low bits are dropped.
    const bool three = text.size() - i == 3;
    const uint32_t bits = digit(0, i) | digit(1, i + 1) | (three ? digit(2, i + 2) : 0);
    if (bits >> 24) return 0;
    bytes[size++] = static_cast<uint8_t>(bits >> 16);
    if (three) bytes[size++] = static_cast<uint8_t>(bits >> 8);
    return static_cast<int>(size);
}

// Dividing by a length near zero would give huge or undefined parts, so such a rotation becomes
// the default one.
Quat NormalizeSafe(Quat rotation) {
    const float length = std::sqrt(Dot(rotation, rotation));
    return length < 0.0001f ? Quat() : rotation / length;
}

constexpr uint8_t FlagIf(bool on, uint8_t flag) {
    return on ? flag : 0;
}

/// Little-endian integers, and reals rounded half to even and saturated into them.
class Writer {
public:
    // The lowest byte goes first, so the 16-bit 0x0102 is written as 02 01. No room is checked
    // here: callers must stay within MaxPacketBytes.
    template <std::integral Int>
    void Write(Int value) {
        for (std::size_t i = 0; i < sizeof(Int); ++i)
            bytes[size++] = static_cast<uint8_t>(value >> 8 * i);
    }
    template <class Int>
    void Quantize(float value, float scale) {
        // A velocity of 1.234 at scale 100 is stored as 123. One of 400 would need 40000, and
        // saturates at 32767 in 16 bits.
        Write(ToInt<Int>(RoundHalfEven(value * scale)));
    }
    template <class Int>
    void Quantize(Vec3 value, float scale) {
        for (int axis = 0; axis < 3; ++axis) Quantize<Int>(value[axis], scale);
    }
    // A view into this object, to be used while the Writer lives.
    std::span<const uint8_t> Written() const { return {bytes.data(), size}; }

private:
    // Left without initial values; only the first size bytes mean anything.
    std::array<uint8_t, MaxPacketBytes> bytes;
    std::size_t size = 0;
};

/// The Writer's mirror. The packet's length is checked before anything is read.
class Reader {
public:
    explicit Reader(const uint8_t* bytes) : next(bytes) {}

    template <std::integral Int>
    Int Read() {
        uint32_t value = 0;
        // Gathers up to four bytes, so no integer wider than 32 bits can be read. The cast then
        // restores the sign: FF FF read as int16_t is -1.
        for (std::size_t i = 0; i < sizeof(Int); ++i) value |= uint32_t{*next++} << 8 * i;
        return static_cast<Int>(value);
    }
    template <class Int>
    float Real(float scale) {
        return static_cast<float>(Read<Int>()) / scale;
    }
    template <class Int>
    Vec3 Vector(float scale) {
        // The braces matter: they guarantee evaluation from left to right, and so x, y, z in the
        // order of the bytes. Plain call arguments would not.
        return {Real<Int>(scale), Real<Int>(scale), Real<Int>(scale)};
    }

private:
    const uint8_t* next;
};

// Suspension heights count only together with wheels, and TryReadSample applies the same rule.
bool HasSuspension(const VehicleMotionSample& sample) {
    return sample.Wheels.HasValue && sample.Wheels.HasSuspension;
}

void WriteBase(Writer& out, const VehicleMotionSample& sample, const Version& version) {
    // ReadBase must take these fields in the same order and width.
    out.Write(sample.Sequence);
    out.Write(sample.SenderTimeMs);
    out.Write<uint8_t>(FlagIf(sample.IsTeleport, TeleportFlag) |
                       FlagIf(sample.Wheels.HasValue, WheelsFlag) |
                       FlagIf(sample.Character.Crouches(), CharacterCrouchedFlag) |
                       FlagIf(version.suspension && HasSuspension(sample), SuspensionFlag));
    out.Quantize<int32_t>(sample.Position, PositionScale);
    const Quat rotation = NormalizeSafe(sample.Rotation);
    // The order is x, y, z, w, which is why ReadBase reads a vector first and w after it.
    for (float part : {rotation.x, rotation.y, rotation.z, rotation.w})
        out.Quantize<int16_t>(part, QuaternionScale);
    out.Quantize<int16_t>(sample.LinearVelocity, LinearVelocityScale);
    out.Quantize<int16_t>(sample.AngularVelocity, AngularVelocityScale);
    // int8_t reaches -128, which would read back as slightly less than -1, so the value is clamped
    // first. The pedals below need no clamp: saturating to 0..255 already keeps them within 0..1.
    out.Quantize<int8_t>(Clamp(sample.Steering, -1, 1), SteeringScale);
    for (float pedal : {sample.Throttle, sample.Brake, sample.Handbrake})
        out.Quantize<uint8_t>(pedal, PedalScale);
    out.Write(ToInt<int8_t>(sample.Gear));
    out.Write(ToInt<int8_t>(sample.Direction));
    out.Write(ToInt<uint16_t>(sample.EngineRpm));
    out.Write(sample.VisualFlags.bits);
}

void WriteCharacter(Writer& out, const CharacterMotionState& character) {
    const uint8_t flags = CharacterFlag | FlagIf(character.IsOnFoot, OnFootFlag) |
                          FlagIf(character.IsTeleport, CharacterTeleportFlag) |
                          FlagIf(character.Grounded, GroundedFlag);
    // Without a character the whole byte is 0, because the reader refuses other flags without
    // CharacterFlag. The rest is still written, to keep the record at its fixed size.
    out.Write(FlagIf(character.HasValue, flags));
    out.Quantize<int32_t>(character.Position, PositionScale);
    // The yaw is wrapped into one turn before scaling: -90 becomes 270, then 0.75, and is stored
    // as 49151.
    out.Quantize<uint16_t>(Repeat(character.Yaw, 360.0f) / 360.0f, YawScale);
    out.Quantize<int16_t>(character.Velocity, LinearVelocityScale);
    out.Quantize<uint8_t>(character.Speed, WalkSpeedScale);
}

// Writes wheels, doors and siren without asking the version, so it suits only versions that hold
// all three, such as the 5 to 8 that Encode picks from.
void WriteSample(Writer& out, const VehicleMotionSample& sample, const Version& version) {
    WriteBase(out, sample, version);
    // A sample without wheels still fills the block, with default values; WheelsFlag tells the
    // reader to disregard them.
    const WheelMotionState wheels = sample.Wheels.HasValue ? sample.Wheels : WheelMotionState();
    for (auto field : WheelFields::Steering) out.Quantize<int16_t>(wheels.*field, WheelAngleScale);
    for (auto field : WheelFields::Rpms) out.Quantize<int16_t>(wheels.*field, WheelRpmScale);
    out.Write(sample.DoorFlags);
    for (uint8_t part : {sample.Sgu.Preset, sample.Sgu.Tone, sample.Sgu.LastPressTone})
        out.Write(part);
    out.Write(sample.Sgu.PressSequence);
    if (version.suspension) {
        for (auto field : WheelFields::Heights)
            out.Quantize<int16_t>(wheels.*field, WheelHeightScale);
    }
    if (version.character) WriteCharacter(out, sample.Character);
}

/// Gives the sample's flags, which the later blocks also need.
uint8_t ReadBase(Reader& in, VehicleMotionSample& sample) {
    sample.Sequence = in.Read<int32_t>();
    sample.SenderTimeMs = in.Read<uint32_t>();
    const auto flags = in.Read<uint8_t>();
    sample.IsTeleport = flags & TeleportFlag;
    sample.Position = in.Vector<int32_t>(PositionScale);
    const Vec3 axisPart = in.Vector<int16_t>(QuaternionScale);
    // Rounding each part to 16 bits leaves the length slightly off 1, so it is normalized again.
    sample.Rotation = NormalizeSafe(Quat(in.Real<int16_t>(QuaternionScale), axisPart));
    sample.LinearVelocity = in.Vector<int16_t>(LinearVelocityScale);
    sample.AngularVelocity = in.Vector<int16_t>(AngularVelocityScale);
    sample.Steering = in.Real<int8_t>(SteeringScale);
    for (float* pedal : {&sample.Throttle, &sample.Brake, &sample.Handbrake})
        *pedal = in.Real<uint8_t>(PedalScale);
    sample.Gear = in.Read<int8_t>();
    sample.Direction = in.Read<int8_t>();
    sample.EngineRpm = in.Read<uint16_t>();
    sample.VisualFlags.bits = in.Read<uint8_t>();
    return flags;
}

// Reads the whole block before judging it. The crouch comes from the base block's flags, hence the
// parameter.
bool TryReadCharacter(Reader& in, uint8_t sampleFlags, CharacterMotionState& character) {
    const auto flags = in.Read<uint8_t>();
    character.HasValue = flags & CharacterFlag;
    character.IsOnFoot = flags & OnFootFlag;
    character.IsTeleport = flags & CharacterTeleportFlag;
    character.Grounded = flags & GroundedFlag;
    character.IsCrouched = character.IsOnFoot && (sampleFlags & CharacterCrouchedFlag);
    character.Position = in.Vector<int32_t>(PositionScale);
    character.Yaw = in.Real<uint16_t>(YawScale) * 360.0f;
    character.Velocity = in.Vector<int16_t>(LinearVelocityScale);
    character.Speed = in.Real<uint8_t>(WalkSpeedScale);
    // Refuses bits above GroundedFlag, so any value from 16 up, and details without a character: 2
    // is on foot but lacks CharacterFlag, while 0 is a plain absence.
    return flags < 2 * GroundedFlag && (flags == 0 || character.HasValue);
}

// Expects a fresh sample, since the blocks that a version lacks leave their fields untouched.
bool TryReadSample(Reader& in, const Version& version, VehicleMotionSample& sample) {
    const uint8_t flags = ReadBase(in, sample);
    WheelMotionState& wheels = sample.Wheels;
    if (version.wheels) {
        wheels.HasValue = flags & WheelsFlag;
        // Read even when HasValue is false, as the bytes are there and the next block starts after
        // them.
        for (auto field : WheelFields::Steering) wheels.*field = in.Real<int16_t>(WheelAngleScale);
        for (auto field : WheelFields::Rpms) wheels.*field = in.Real<int16_t>(WheelRpmScale);
    }
    if (version.doors) sample.DoorFlags = in.Read<uint16_t>();
    // Braces again fix the order of the reads to that of the bytes.
    if (version.siren)
        sample.Sgu = {in.Read<uint8_t>(), in.Read<uint8_t>(), in.Read<uint8_t>(),
                      in.Read<uint16_t>()};
    if (version.suspension) {
        wheels.HasSuspension = wheels.HasValue && (flags & SuspensionFlag);
        for (auto field : WheelFields::Heights) wheels.*field = in.Real<int16_t>(WheelHeightScale);
    }
    if (version.character && !TryReadCharacter(in, flags, sample.Character)) return false;
    // A sequence of 0 is no valid sample, so one sent with it makes TryDecode refuse the packet.
    return sample.Sequence != 0 && sample.Sgu.IsValid();
}

}  // namespace

std::string Encode(std::span<const VehicleMotionSample> samples, bool vehiclePresent,
                   bool includeSuspension) {
    // With too many samples the first ones are dropped and the last MaxSamples kept.
    samples = samples.last(std::min<std::size_t>(samples.size(), MaxSamples));
    // One sample with suspension, or below with a character, sets the version for the whole
    // packet, since all its records have one size.
    const bool suspension = includeSuspension && std::ranges::any_of(samples, HasSuspension);
    const bool character =
        std::ranges::any_of(samples, [](const auto& sample) { return sample.Character.HasValue; });
    // The sum gives 5 for neither, 6 for a character, 7 for suspension and 8 for both. The table
    // has all four, so the search finds a row.
    const Version& version =
        *std::ranges::find(versions, 5 + character + 2 * suspension, &Version::number);

    Writer out;
    // The header is the version, the flags and the sample count, one byte each.
    out.Write(version.number);
    out.Write(static_cast<uint8_t>(vehiclePresent ? MotionPacketFlags::VehiclePresent
                                                  : MotionPacketFlags::None));
    out.Write(static_cast<uint8_t>(samples.size()));
    for (const VehicleMotionSample& sample : samples) WriteSample(out, sample, version);

    std::string text;
    // Reserves room for prefix and digits together, so that appending need not grow the text.
    text.reserve(version.prefix.size() + Base64Length(out.Written().size(), Base64::UrlSafe));
    text = version.prefix;
    AppendBase64(text, out.Written(), Base64::UrlSafe);
    return text;
}

// The output is empty after any failure. vehiclePresent is read before the records are checked, so
// it counts only when the result is true.
bool TryDecode(std::string_view encoded, std::vector<VehicleMotionSample>& output,
               bool& vehiclePresent) {
    output.clear();
    vehiclePresent = false;
    const Version* version = VersionOf(encoded);
    if (!version) return false;

    std::array<uint8_t, MaxPacketBytes> bytes;
    const int size = DecodeDigits(encoded.substr(prefixSize), bytes);
    // A failed decoding gives size 0 and ends here too, before the header bytes are used.
    if (size < HeaderBytes || bytes[0] != version->number) return false;
    vehiclePresent = bytes[1] & static_cast<uint8_t>(MotionPacketFlags::VehiclePresent);
    const int count = bytes[2];
    // The length must match exactly, which is what lets Reader go without bounds checks. A header
    // with a count of 0 passes and gives no samples.
    if (count > MaxSamples || size != HeaderBytes + count * version->recordBytes) return false;

    Reader in(bytes.data() + HeaderBytes);
    for (int i = 0; i < count; ++i) {
        if (TryReadSample(in, *version, output.emplace_back())) continue;
        // One refused sample discards those already read, so a caller does not get part of a
        // packet.
        output.clear();
        return false;
    }
    return true;
}

// What TryReadSample refuses, read straight from the bytes: the sequence, the siren kit and the
// character's flags.
bool IsSound(std::string_view encoded) {
    const Version* version = VersionOf(encoded);
    if (!version) return false;
    std::array<uint8_t, MaxPacketBytes> bytes;
    const int size = DecodeDigits(encoded.substr(prefixSize), bytes);
    // These header checks mirror those of TryDecode; a change to one has to be made in the other,
    // or the two will disagree about a packet.
    if (size < HeaderBytes || bytes[0] != version->number) return false;
    const int count = bytes[2];
    if (count > MaxSamples || size != HeaderBytes + count * version->recordBytes) return false;

    const int siren =
        BaseBytes + (version->wheels ? WheelBytes : 0) + (version->doors ? DoorBytes : 0);
    // Counts the siren block without asking, which holds because the versions with a character, 6
    // and 8, both have one.
    const int character = siren + SirenBytes + (version->suspension ? SuspensionBytes : 0);
    for (int i = 0; i < count; ++i) {
        const uint8_t* record = bytes.data() + HeaderBytes + i * version->recordBytes;
        // The sequence is the first field of a record, so it can be read without an offset.
        if (Reader(record).Read<int32_t>() == 0) return false;
        if (version->siren) {
            Reader in(record + siren);
            const SguNetworkState sgu{in.Read<uint8_t>(), in.Read<uint8_t>(), in.Read<uint8_t>(),
                                      in.Read<uint16_t>()};
            if (!sgu.IsValid()) return false;
        }
        if (!version->character) continue;
        const uint8_t flags = record[character];
        // The same rule as at the end of TryReadCharacter, and it has to change along with it.
        if (flags >= 2 * GroundedFlag || (flags != 0 && !(flags & CharacterFlag))) return false;
    }
    return true;
}

}  // namespace QRX::Multiplayer::MotionPacketCodec
