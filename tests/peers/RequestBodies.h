#pragma once
// What the loopback servers read from the client's requests, taken from the bodies by the byte offsets of
// the record layouts: written here from the layouts, not through the client's record classes, so that a
// fault the client's records share with a reader of their own does not pass. Every number is big-endian;
// a `count` is the variable-length one (seven bits a byte, lowest first, its last byte's top bit set); a
// wide string is its count of UTF-16 units, then the units little-endian.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testpeers {

// The system login: the account name, the message version, the enciphered password.
struct SystemLoginBody {
    std::u16string account;
    std::uint32_t version = 0;
    std::vector<std::uint8_t> passkey;
};
std::optional<SystemLoginBody> ReadSystemLogin(const std::vector<std::uint8_t>& body);

// The password enciphered as the login record carries it: its UTF-16 units and a zero unit, zero-padded
// to 8 bytes, in 8-byte blocks with Blowfish (OpenSSL's) keyed with the account name's units and a zero
// unit; each half of a block is a little-endian word.
std::vector<std::uint8_t> EncipheredPassword(std::u16string_view account, std::u16string_view password);

// A reservation of the game server: the identity pack of the login's ticket, the user, the player, the
// cluster and the machine, and its values.
struct ReservationBody {
    std::uint32_t ticket = 0, user = 0, player = 0;
    std::uint16_t cluster = 0, machine = 0;
    std::vector<std::uint32_t> values;
};
std::optional<ReservationBody> ReadReservation(const std::vector<std::uint8_t>& body);

// The game login: its section and code, the player, the login's ticket, the status, the character's name,
// nationality and the address.
struct GameLoginBody {
    std::uint16_t section = 0, code = 0;
    std::uint32_t player = 0, ticket = 0, status = 0;
    std::u16string name;
    std::uint16_t nationality = 0;
    std::string address;
};
std::optional<GameLoginBody> ReadGameLogin(const std::vector<std::uint8_t>& body);

// The id of a simple request (64 bits) and its type.
struct IdBody {
    std::uint64_t id = 0;
    std::uint8_t type = 0;
};
std::optional<IdBody> ReadId(const std::vector<std::uint8_t>& body);

// The item an item-info request asks for.
struct ItemInfoBody {
    std::uint32_t player = 0;
    std::uint64_t item = 0;
    std::uint32_t itemTemplate = 0;
};
std::optional<ItemInfoBody> ReadItemInfo(const std::vector<std::uint8_t>& body);

// A coordinate record (the coordinate manager's registration): the position in quarter metres, the
// rotation's three angles, the player, machine and cluster, the vehicle and its template, rank, kind of
// player, action state, player state, nationality, the equipment's check sum and the team.
struct CoordinateBody {
    std::int32_t position[3] = {};
    std::int16_t rotation[3] = {};
    std::uint32_t player = 0;
    std::uint16_t machine = 0, cluster = 0;
    std::uint32_t vehicle = 0, vehicleTemplate = 0;
    std::uint8_t rank = 0, kind = 0;
    std::uint16_t actionState = 0;
    std::uint8_t playerState = 0, nationality = 0;
    std::uint32_t equipmentSum = 0, team = 0;
};
std::optional<CoordinateBody> ReadCoordinate(const std::vector<std::uint8_t>& body);

// A move of units of an own item into another container (0x17).
struct MoveItemBody {
    std::uint16_t section = 0;
    std::uint32_t player = 0;
    std::uint64_t item = 0, sourceContainer = 0, targetContainer = 0;
    std::uint32_t itemTemplate = 0, sourceContainerTemplate = 0, targetContainerTemplate = 0;
    std::uint64_t count = 0;
    std::uint8_t sourcePosition = 0, targetPosition = 0;
};
std::optional<MoveItemBody> ReadMoveItem(const std::vector<std::uint8_t>& body);

// An item put down into the world (0x23): the coordinate in the server's units, the rotation's three
// 16-bit angles.
struct PutDownItemBody {
    std::uint16_t section = 0;
    std::uint32_t player = 0;
    std::uint64_t item = 0, container = 0, count = 0;
    std::uint32_t itemTemplate = 0, containerTemplate = 0, rootType = 0;
    std::int32_t coord[3] = {};
    std::int16_t rotation[3] = {};
    std::uint8_t position = 0;
};
std::optional<PutDownItemBody> ReadPutDownItem(const std::vector<std::uint8_t>& body);

// A world item picked up into an own container (0x24).
struct PickUpItemBody {
    std::uint16_t section = 0;
    std::uint32_t player = 0;
    std::uint64_t item = 0, playerContainer = 0, rootSpaceContainer = 0, count = 0;
    std::uint32_t itemTemplate = 0, playerContainerTemplate = 0, rootType = 0;
    std::uint8_t position = 0;
};
std::optional<PickUpItemBody> ReadPickUpItem(const std::vector<std::uint8_t>& body);

// A chat line to the communication server (request 5): the speaker, the text, its kind (0 local,
// 1 alliance, 2 team) and the players it is meant for.
struct ChatLineBody {
    std::uint32_t sender = 0;
    std::u16string text;
    std::int32_t kind = 0;
    std::vector<std::uint32_t> recipients;
};
std::optional<ChatLineBody> ReadChatLine(const std::vector<std::uint8_t>& body);

}  // namespace testpeers
