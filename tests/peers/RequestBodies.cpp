/*
 * Decodes the bodies of client requests into structs and computes the enciphered form of a
 * password. Each reader walks a Cursor over the body in wire order and ends in IfRead, which
 * yields the struct only if the bytes were used up exactly. A failed read is remembered by the
 * cursor and later reads return zeros or empty values, so the readers need no check after each
 * field. Fixed-size numbers are big-endian, while the units of wide text are little-endian.
 */
#include "tests/peers/RequestBodies.h"

// The low-level cipher is the one OpenSSL offers for Blowfish without the legacy provider.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>

#include <cstring>

namespace testpeers {
namespace {

// Reads fields in stream order; any read past the end makes the whole body unread.
class Cursor {
  public:
    explicit Cursor(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool Ok() const { return ok_; }
    // Whether every byte was read, as a body of exactly the record.
    bool AtEnd() const { return ok_ && at_ == bytes_.size(); }

    // Takes the most significant byte first: the two bytes 01 F5 give 501. A short body gives 0
    // and consumes nothing. The result is zero-extended, so signed fields must be narrowed to
    // their own width by the caller.
    std::uint64_t Number(int size) {
        if (!Have(std::size_t(size))) return 0;
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i) value = value << 8 | bytes_[at_++];
        return value;
    }
    // Reads a variable-length number, seven bits per byte, lowest group first. The high bit marks
    // the last byte, not a continuation: 300 is 2C 82, that is 0x2C plus 2 << 7. At most five
    // bytes are taken, enough for 32 bits.
    std::uint32_t Count() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (!Have(1)) return 0;
            const std::uint8_t byte = bytes_[at_++];
            value |= std::uint32_t(byte & 0x7F) << shift;
            if (byte & 0x80) return value;
        }
        // Five bytes without an end mark are malformed, so the whole body is failed rather than
        // decoded from a wrong position.
        ok_ = false;
        return 0;
    }
    std::u16string Wide() {
        const std::uint32_t units = Count();
        std::u16string text;
        // The count is in 16-bit units, so twice as many bytes must remain. The check comes before
        // the loop because the loop indexes without one. If the count itself failed, it is 0 and
        // this still returns, as the failure is sticky.
        if (!Have(std::size_t(units) * 2)) return text;
        for (std::uint32_t i = 0; i < units; ++i, at_ += 2)
            text.push_back(char16_t(bytes_[at_] | bytes_[at_ + 1] << 8));
        return text;
    }
    std::vector<std::uint8_t> Bytes() {
        const std::uint32_t n = Count();
        // An announced length beyond the body is refused here, before it can size a vector or form
        // an iterator past the end.
        if (!Have(n)) return {};
        std::vector<std::uint8_t> out(bytes_.begin() + std::ptrdiff_t(at_),
                                      bytes_.begin() + std::ptrdiff_t(at_ + n));
        at_ += n;
        return out;
    }
    std::string Narrow() {
        const std::vector<std::uint8_t> bytes = Bytes();
        return {bytes.begin(), bytes.end()};
    }
    void Skip(std::size_t n) {
        if (Have(n)) at_ += n;
    }

  private:
    bool Have(std::size_t n) {
        // Once false, ok_ stays false. Comparing with the bytes left, instead of adding n to at_,
        // cannot overflow, and the subtraction cannot wrap because at_ only advances over bytes
        // checked here.
        ok_ = ok_ && bytes_.size() - at_ >= n;
        return ok_;
    }

    // A reference, not a copy: the body must outlive the cursor.
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

template <class Body>
std::optional<Body> IfRead(const Cursor& cursor, Body body) {
    // Leftover bytes are refused as well as missing ones, so a body with a wrong layout is not
    // accepted just because its beginning decodes.
    if (!cursor.AtEnd()) return std::nullopt;
    return body;
}

// The units and a zero unit, little-endian.
std::vector<std::uint8_t> UnitsWithZero(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : text) {
        bytes.push_back(std::uint8_t(unit & 0xFF));
        bytes.push_back(std::uint8_t(unit >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// The four bytes reversed: a little-endian word as OpenSSL's big-endian one.
void SwapHalf(unsigned char* half) {
    std::swap(half[0], half[3]);
    std::swap(half[1], half[2]);
}

}  // namespace

std::optional<SystemLoginBody> ReadSystemLogin(const std::vector<std::uint8_t>& body) {
    Cursor cursor(body);
    SystemLoginBody login;
    login.account = cursor.Wide();
    login.version = std::uint32_t(cursor.Number(4));
    login.passkey = cursor.Bytes();
    return IfRead(cursor, login);
}

// The key is the account and the data the password, both as little-endian units with a closing
// zero unit. Each 8-byte block is enciphered on its own, with no chaining, so equal blocks give
// equal output. The result is raw bytes whose length is a multiple of eight.
std::vector<std::uint8_t> EncipheredPassword(std::u16string_view account, std::u16string_view password) {
    const std::vector<std::uint8_t> key = UnitsWithZero(account);
    std::vector<std::uint8_t> data = UnitsWithZero(password);
    // Rounds up to whole blocks, filling with zeros: ten units and the zero unit make 22 bytes,
    // and (22 + 7) / 8 * 8 gives 24.
    data.resize((data.size() + 7) / 8 * 8, 0);
    BF_KEY schedule;
    BF_set_key(&schedule, int(key.size()), key.data());
    for (std::size_t at = 0; at < data.size(); at += 8) {
        unsigned char block[8];
        std::memcpy(block, data.data() + at, 8);
        // Blowfish works on two 32-bit words, which OpenSSL loads big-endian. The text "ab" is 61
        // 00 62 00, the little-endian word 0x00620061; swapped to 00 62 00 61, OpenSSL loads that
        // same word. The swaps after the call put the result back in little-endian order.
        SwapHalf(block);
        SwapHalf(block + 4);
        BF_ecb_encrypt(block, block, &schedule, BF_ENCRYPT);
        SwapHalf(block);
        SwapHalf(block + 4);
        std::memcpy(data.data() + at, block, 8);
    }
    return data;
}

std::optional<ReservationBody> ReadReservation(const std::vector<std::uint8_t>& body) {
    // _ticket, _user_id, _player_id (32 bits each), _cluster_id, _machine_id (16 bits), _values (a count of
    // 32-bit words).
    Cursor cursor(body);
    ReservationBody reservation;
    reservation.ticket = std::uint32_t(cursor.Number(4));
    reservation.user = std::uint32_t(cursor.Number(4));
    reservation.player = std::uint32_t(cursor.Number(4));
    reservation.cluster = std::uint16_t(cursor.Number(2));
    reservation.machine = std::uint16_t(cursor.Number(2));
    // The count is read once, in the initializer. Testing Ok on each turn stops a huge count in a
    // short body after the first failed read, instead of appending billions of zeros.
    for (std::uint32_t values = cursor.Count(), i = 0; cursor.Ok() && i < values; ++i)
        reservation.values.push_back(std::uint32_t(cursor.Number(4)));
    return IfRead(cursor, reservation);
}

std::optional<GameLoginBody> ReadGameLogin(const std::vector<std::uint8_t>& body) {
    // section, code (16 bits), playerID, Ticket, Status (32 bits), Name, Nationality (16 bits), IP.
    Cursor cursor(body);
    GameLoginBody login;
    login.section = std::uint16_t(cursor.Number(2));
    login.code = std::uint16_t(cursor.Number(2));
    login.player = std::uint32_t(cursor.Number(4));
    login.ticket = std::uint32_t(cursor.Number(4));
    login.status = std::uint32_t(cursor.Number(4));
    // The name has a variable length, so the fields after it have no fixed offset and can only be
    // reached by reading in order.
    login.name = cursor.Wide();
    login.nationality = std::uint16_t(cursor.Number(2));
    login.address = cursor.Narrow();
    return IfRead(cursor, login);
}

std::optional<IdBody> ReadId(const std::vector<std::uint8_t>& body) {
    // id64 (64 bits), id_type (8 bits).
    Cursor cursor(body);
    IdBody id;
    // Number returns 64 bits, so the id is kept whole; with the type byte the body is exactly 9
    // bytes.
    id.id = cursor.Number(8);
    id.type = std::uint8_t(cursor.Number(1));
    return IfRead(cursor, id);
}

std::optional<ChatLineBody> ReadChatLine(const std::vector<std::uint8_t>& body) {
    // sender (32 bits), text (wide), kind (32), recipients (count, 32 bits each).
    Cursor cursor(body);
    ChatLineBody line;
    line.sender = std::uint32_t(cursor.Number(4));
    line.text = cursor.Wide();
    // Narrowed to 32 bits first and then made signed, so FF FF FF FF becomes -1 and not
    // 4294967295.
    line.kind = std::int32_t(std::uint32_t(cursor.Number(4)));
    const std::uint32_t recipients = cursor.Count();
    // An empty recipient list is valid; a count larger than the body ends the loop at the first
    // missing word and IfRead then refuses the line.
    for (std::uint32_t i = 0; i < recipients && cursor.Ok(); ++i)
        line.recipients.push_back(std::uint32_t(cursor.Number(4)));
    return IfRead(cursor, line);
}

std::optional<ItemInfoBody> ReadItemInfo(const std::vector<std::uint8_t>& body) {
    // _section, _code (16 bits), _player_id (32), _item_id, _container_id (64), _item_template_id,
    // _container_template_id (32), _root_type (32), _position (8).
    Cursor cursor(body);
    ItemInfoBody item;
    // Passes over the section and code, which the struct does not keep.
    cursor.Skip(4);
    item.player = std::uint32_t(cursor.Number(4));
    item.item = cursor.Number(8);
    cursor.Skip(8);
    item.itemTemplate = std::uint32_t(cursor.Number(4));
    // The container template, root type and position are not kept either, but must still be
    // consumed or IfRead would see leftover bytes. The whole body is 37 bytes.
    cursor.Skip(4 + 4 + 1);
    return IfRead(cursor, item);
}

std::optional<CoordinateBody> ReadCoordinate(const std::vector<std::uint8_t>& body) {
    // Coord (three 32-bit), Rotate (three 16-bit), _player_id (32), _machine_id, _cluster_id (16),
    // _vehicleID, _vehicleTmpID (32), Rank, KindOfPlayer (8), ActionState (16), PlayerState,
    // Nationality (8), SumCheck Of Equip, TeamID (32).
    Cursor cursor(body);
    CoordinateBody coordinate;
    // Coordinates and angles are signed on the wire: FF FF FF FE is -2 for an axis, and FF FF is
    // -1 for an angle. The fields follow each other without padding, 48 bytes in all.
    for (std::int32_t& axis : coordinate.position) axis = std::int32_t(std::uint32_t(cursor.Number(4)));
    for (std::int16_t& angle : coordinate.rotation) angle = std::int16_t(std::uint16_t(cursor.Number(2)));
    coordinate.player = std::uint32_t(cursor.Number(4));
    coordinate.machine = std::uint16_t(cursor.Number(2));
    coordinate.cluster = std::uint16_t(cursor.Number(2));
    coordinate.vehicle = std::uint32_t(cursor.Number(4));
    coordinate.vehicleTemplate = std::uint32_t(cursor.Number(4));
    coordinate.rank = std::uint8_t(cursor.Number(1));
    coordinate.kind = std::uint8_t(cursor.Number(1));
    coordinate.actionState = std::uint16_t(cursor.Number(2));
    coordinate.playerState = std::uint8_t(cursor.Number(1));
    coordinate.nationality = std::uint8_t(cursor.Number(1));
    coordinate.equipmentSum = std::uint32_t(cursor.Number(4));
    coordinate.team = std::uint32_t(cursor.Number(4));
    return IfRead(cursor, coordinate);
}

std::optional<MoveItemBody> ReadMoveItem(const std::vector<std::uint8_t>& body) {
    // _section, _code (16 bits), _player_id (32), _src_item_id, _src_container_id, _tgt_container_id (64),
    // _src_item_template_id, _src_container_template_id, _tgt_container_template_id (32), _src_item_num
    // (64), _src_position, _tgt_position (8).
    Cursor cursor(body);
    MoveItemBody move;
    move.section = std::uint16_t(cursor.Number(2));
    // The code is passed over while the section is kept. From here the three 64-bit ids come
    // before the three template ids, so each container is read apart from its template. The body
    // is 54 bytes.
    cursor.Skip(2);
    move.player = std::uint32_t(cursor.Number(4));
    move.item = cursor.Number(8);
    move.sourceContainer = cursor.Number(8);
    move.targetContainer = cursor.Number(8);
    move.itemTemplate = std::uint32_t(cursor.Number(4));
    move.sourceContainerTemplate = std::uint32_t(cursor.Number(4));
    move.targetContainerTemplate = std::uint32_t(cursor.Number(4));
    move.count = cursor.Number(8);
    move.sourcePosition = std::uint8_t(cursor.Number(1));
    move.targetPosition = std::uint8_t(cursor.Number(1));
    return IfRead(cursor, move);
}

std::optional<PutDownItemBody> ReadPutDownItem(const std::vector<std::uint8_t>& body) {
    // _section, _code (16 bits), _player_id (32), _item_id, _container_id, _old_item_id, _old_container_id,
    // _item_number (64), _item_template_id, _container_template_id, _root_type (32), _coord (three 32-bit),
    // _rotate (three 16-bit), _position (8): the template and type words stand before the coordinate.
    Cursor cursor(body);
    PutDownItemBody putDown;
    putDown.section = std::uint16_t(cursor.Number(2));
    cursor.Skip(2);
    putDown.player = std::uint32_t(cursor.Number(4));
    putDown.item = cursor.Number(8);
    putDown.container = cursor.Number(8);
    // Steps over the old item and old container ids, 8 bytes each. Dropping this would shift every
    // later field, and the 79-byte body would be refused for its 16 leftover bytes.
    cursor.Skip(16);
    putDown.count = cursor.Number(8);
    putDown.itemTemplate = std::uint32_t(cursor.Number(4));
    putDown.containerTemplate = std::uint32_t(cursor.Number(4));
    putDown.rootType = std::uint32_t(cursor.Number(4));
    for (std::int32_t& axis : putDown.coord) axis = std::int32_t(std::uint32_t(cursor.Number(4)));
    for (std::int16_t& angle : putDown.rotation) angle = std::int16_t(std::uint16_t(cursor.Number(2)));
    putDown.position = std::uint8_t(cursor.Number(1));
    return IfRead(cursor, putDown);
}

std::optional<PickUpItemBody> ReadPickUpItem(const std::vector<std::uint8_t>& body) {
    // _section, _code (16 bits), _player_id (32), _item_id, _player_container_id, _space_container_id,
    // _root_space_container_id, _old_item_id, _item_number (64), _item_template_id,
    // _player_container_template_id, _root_type (32), _position (8).
    Cursor cursor(body);
    PickUpItemBody pickUp;
    pickUp.section = std::uint16_t(cursor.Number(2));
    cursor.Skip(2);
    pickUp.player = std::uint32_t(cursor.Number(4));
    pickUp.item = cursor.Number(8);
    pickUp.playerContainer = cursor.Number(8);
    // Leaves out the space container id; only the root space container after it is kept.
    cursor.Skip(8);
    pickUp.rootSpaceContainer = cursor.Number(8);
    // Leaves out the old item id, so that the next eight bytes are the count. The full body is 69
    // bytes.
    cursor.Skip(8);
    pickUp.count = cursor.Number(8);
    pickUp.itemTemplate = std::uint32_t(cursor.Number(4));
    pickUp.playerContainerTemplate = std::uint32_t(cursor.Number(4));
    pickUp.rootType = std::uint32_t(cursor.Number(4));
    pickUp.position = std::uint8_t(cursor.Number(1));
    return IfRead(cursor, pickUp);
}

}  // namespace testpeers
