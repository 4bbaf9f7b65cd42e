/*
 * Drives the standard message boxes from one macro list, which is expanded into the MessageBoxOp
 * enumeration and whose columns match the fields of MessageBoxRow. A caller names an operation and
 * fills MessageBoxArgs, or uses a typed method of the catalogue; the row then decides text, box
 * kind, callback, context and flags. The player's answer arrives later in a free function that
 * gets just the button and one 32-bit context, so whatever it needs must fit in that word or be
 * looked up afresh. A new box needs a new row, and a callback declared ahead of its use if the
 * answer is Fixed.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "client/core/MessageBoxPort.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/MessageBoxAnswer.h"

// The answers of the catalogue's boxes (201 accepts, 202 declines). A context that names a window is its
// id, looked up when the player answers: a window closed meanwhile is not found and nothing happens.
void OnNoticeFocusWindow(std::int32_t button, std::uint32_t windowId);
// Bound to the friend-delete-pending notice (text 313), whose method takes the window id as a
// signed number and hands it on as this unsigned context.
void OnNoticeFocusControl(std::int32_t button, std::uint32_t windowId);
// Eight production rows share this callback, from missing materials (408) to the dye skill (526),
// so a change here reaches all of them.
void OnNoticeActivateWindow(std::int32_t button, std::uint32_t windowId);
void OnTeamInviteLimitClosed(std::int32_t button, std::uint32_t windowId);
void OnTeamMembershipNoticeClosed(std::int32_t button, std::uint32_t windowId);
void OnBankNoMoneyClosed(std::int32_t button, std::uint32_t windowId);

// Prices and fees: the carried money first, then the bank question, then the money-short notice.
void OnBuyAnswer(std::int32_t button, std::uint32_t windowId);
// No row names the bank answers. ShowConfirmUseBankDeposit (text 396) takes its callback from the
// caller, which lets one question serve purchases, fees and repairs alike.
void OnBuyBankAnswer(std::int32_t button, std::uint32_t windowId);
// The row for the item error (text 399) names this callback too, so it can run after a purchase
// that failed for a reason other than money.
void OnBuyNoMoneyClosed(std::int32_t button, std::uint32_t windowId);
void OnRescueFeeAnswer(std::int32_t button, std::uint32_t windowId);
void OnRescueBankAnswer(std::int32_t button, std::uint32_t windowId);
void OnTransportFeeAnswer(std::int32_t button, std::uint32_t windowId);
void OnTransportBankAnswer(std::int32_t button, std::uint32_t windowId);
void OnDestinationNoMoneyClosed(std::int32_t button, std::uint32_t windowId);
void OnLaunchFeeAnswer(std::int32_t button, std::uint32_t windowId);
void OnLaunchBankAnswer(std::int32_t button, std::uint32_t windowId);
// The launch and re-entry questions show the same text 534 with the same flags; the callback alone
// tells the two apart, so swapping them would not be visible in the box.
void OnReentryFeeAnswer(std::int32_t button, std::uint32_t windowId);
void OnReentryBankAnswer(std::int32_t button, std::uint32_t windowId);
void OnShuttleNoMoneyClosed(std::int32_t button, std::uint32_t windowId);
// Not bound by the table: the repair question (text 407) has a Given answer, so its caller has to
// pass the callback along with the context.
void OnRepairFeeAnswer(std::int32_t button, std::uint32_t windowId);
void OnRepairBankAnswer(std::int32_t button, std::uint32_t windowId);
void OnRepairNoMoneyClosed(std::int32_t button, std::uint32_t windowId);
// The taxi's context is its fee.
void OnTaxiFeeAnswer(std::int32_t button, std::uint32_t fee);
// The context is already taken by the fee, so the fee passes from question to question in it and
// no window id is available here.
void OnTaxiBankAnswer(std::int32_t button, std::uint32_t fee);
void OnTaxiNoMoneyClosed(std::int32_t button, std::uint32_t fee);
// Serves both sell questions, with an amount (532) and without (531). Its arguments do not tell
// which one was shown, so the amount has to come from the window. OnBuyAnswer stands in the same
// position for 527 and 528.
void OnSellAnswer(std::int32_t button, std::uint32_t windowId);

// Trade, production and mining.
void OnTradeRequestAnswer(std::int32_t button, std::uint32_t requesterId);
// Reached from two rows: text 404 passes the caller's context, text 405 passes zero. It therefore
// has to cope with a context of 0.
void OnTradeEndedNotice(std::int32_t button, std::uint32_t context);
// A background NPC declined the trade the window (the quest hand-in window) holds: the window closes, the
// NPC's answer goes to the talk window and the trade ends. The three differ by the NPC's message kind (2, 3,
// 4) and by what the talk window does.
void OnNpcTradeDeclined(std::int32_t button, std::uint32_t windowId);
// The player reads the same text 404 in each variant. Which trade ended, and how the talk window
// reacts, rests wholly on the operation the caller picked.
void OnNpcTradeDeclinedC(std::int32_t button, std::uint32_t windowId);
void OnNpcTradeDeclinedD(std::int32_t button, std::uint32_t windowId);
void OnProductionResultClosed(std::int32_t button, std::uint32_t recordWord);
void OnProductionFailedClosed(std::int32_t button, std::uint32_t recordWord);
// The row passes context Zero, so nothing about the mined items or a window comes with the answer.
void OnMiningSucceededClosed(std::int32_t button, std::uint32_t context);

// Teams: the organising and disbanding windows take the answers.
void OnTeamCreateAnswer(std::int32_t button, std::uint32_t windowId);
void OnTeamCreatedClosed(std::int32_t button, std::uint32_t windowId);
void OnTeamNameInvalidClosed(std::int32_t button, std::uint32_t windowId);
// Shared by three rows: already in a team (467), creation failed (468) and too soon (498). The
// reason is not passed on, so the reaction has to suit all three.
void OnTeamCreateFailedClosed(std::int32_t button, std::uint32_t windowId);
void OnTeamDisbandAnswer(std::int32_t button, std::uint32_t windowId);
// Bound to both texts 470 and 475, so the same closing step follows whichever of the two
// disbanding messages was shown.
void OnTeamDisbandedClosed(std::int32_t button, std::uint32_t windowId);
// Two operations, ShowMsgTeamDisbandFailed and its B form, lead here with identical columns; they
// differ in the enumerator alone.
void OnTeamDisbandFailedClosed(std::int32_t button, std::uint32_t windowId);
void OnTeamLeaveAnswer(std::int32_t button, std::uint32_t windowId);
// The expel question's context is the member's player id.
void OnTeamExpelAnswer(std::int32_t button, std::uint32_t memberId);
// Six team rows name this with context Zero. Their answer is Fixed, so these boxes do carry a
// callback, unlike the rows marked None.
void OnEmptyAnswer(std::int32_t button, std::uint32_t context);

// Friends: the context is the friend's player id, found again in friend group 0 when the player answers;
// a friend no longer listed gets nothing sent.
void OnFriendAddedAnswer(std::int32_t button, std::uint32_t playerId);
void OnFriendRemovedClosed(std::int32_t button, std::uint32_t playerId);
void OnFriendRefusedClosed(std::int32_t button, std::uint32_t playerId);
void OnFriendDeleteAnswer(std::int32_t button, std::uint32_t playerId);

// Where a box's callback and context come from.
enum class BoxAnswer : std::uint8_t { None, Given, Fixed };
// Zero passes 0, Given passes args.context and Number passes args.number. Number suits the boxes
// whose value is itself the context: the trade request, four friend boxes and the taxi fee. The
// number is 64 bits wide and the context 32, so a value in such a row must stay at or below
// 4294967295; 4294967297 would come back as 1.
enum class BoxContext : std::uint8_t { Zero, Given, Number };

// Where its text comes from: the row's id, the facility kind's column, or the ready text.
enum class BoxText : std::uint8_t {
    // The macro list writes bare words, and Fixed is also a BoxAnswer, so the column decides the
    // meaning: in "Fixed, Fixed" the first is the text and the second the callback.
    Fixed,
    // From here to LineBusy the text depends on args.kind read as a facility kind. Rows using
    // these values carry text id 0, which is a placeholder and not to be loaded.
    Succeeded,
    Failed,
    Error,
    ItemError,
    LineBusy,
    // Used by ShowMsgNotice, whose text id is 0 because the caller supplies finished words; a
    // percent sign in them is ordinary text and not a conversion.
    Ready,
};

namespace box_flag {
// One bit per property, joined with | in a row's last column; eleven of the sixteen bits are
// taken, so five more fit before the type must grow. The sound is not implied by the box kind:
// text 398 is a refusal with it, text 462 a refusal without.
inline constexpr std::uint16_t kSound = 1 << 0;    // sound 1/38 after the box is queued
// The order matters to whoever reads the journal: the line is there even while the box still waits
// for its answer.
inline constexpr std::uint16_t kJournal = 1 << 1;  // the text posted to the journal first
inline constexpr std::uint16_t kName = 1 << 2;     // %s takes the name
// Appears only together with kName, on texts 481, 485, 486 and 491.
inline constexpr std::uint16_t kNameRequired = 1 << 3;
// Switches args.kind to its container meaning. It is never set with kName, since both would claim
// the same %s. GetContainerKindName supplies the word and returns false for some kinds, a case
// that must be handled before formatting.
inline constexpr std::uint16_t kKindWord = 1 << 4;  // %s takes the container kind's word
// A %d reads a 32-bit int while args.number is an unsigned 64-bit value, so it has to be narrowed
// before it is formatted. 1500 prints as 1500, but 2147483648 would print as -2147483648.
inline constexpr std::uint16_t kSigned = 1 << 5;    // the number as %d
// %I64u is the Microsoft runtime's conversion for an unsigned 64-bit value. The flag must agree
// with the conversion in the string-table text, because a printf-style call cannot notice a wrong
// width. No row sets it together with kSigned, and a row with neither shows no number.
inline constexpr std::uint16_t kWide = 1 << 6;      // the number as %I64u
// Stated as a negative so that a flags value of 0 means a centred box; the taxi fee (423) and the
// cancelled team invitation (493) set it.
inline constexpr std::uint16_t kNotCentred = 1 << 7;
inline constexpr std::uint16_t kNotModal = 1 << 8;
// Set on the trade request (403) alone, where the same name fills both the title and the
// question's %s.
inline constexpr std::uint16_t kTradeTitle = 1 << 9;     // the trade window's title set to the name first
inline constexpr std::uint16_t kPartyCaption = 1 << 10;  // caption "PartyChat"
}  // namespace box_flag

// The operations: name, text id, box kind, text, answer, callback, context, flags.
#define KQ_MESSAGE_BOXES(X)                                                                                  \
    X(ShowMsgContainerFull, 397, box_kind::kRefusal, Fixed, Given, nullptr, Given,                           \
      box_flag::kKindWord | box_flag::kSound)                                                                \
    X(ShowMsgContainerFullEx, 397, box_kind::kRefusal, Fixed, Given, nullptr, Given,                         \
      box_flag::kKindWord | box_flag::kSound)                                                                \
    X(ShowMsgCannotPutItem, 424, box_kind::kRefusal, Fixed, Given, nullptr, Given,                           \
      box_flag::kKindWord | box_flag::kSound)                                                                \
    X(ShowMsgContainerMoneyFull, 537, box_kind::kRefusal, Fixed, Given, nullptr, Given,                      \
      box_flag::kKindWord | box_flag::kSound)                                                                \
    X(ShowMsgContainerIsFull, 514, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                         \
    X(ShowConfirmTradeRequest, 403, box_kind::kQuestion, Fixed, Fixed, OnTradeRequestAnswer, Number,         \
      box_flag::kName | box_flag::kTradeTitle)                                                               \
    X(ShowMsgTradeDeclinedA, 404, box_kind::kNotice, Fixed, Fixed, OnTradeEndedNotice, Given,                \
      box_flag::kName)                                                                                       \
    X(ShowMsgTradeDeclined, 404, box_kind::kNotice, Fixed, Fixed, OnNpcTradeDeclined, Given,                 \
      box_flag::kName)                                                                                       \
    X(ShowMsgTradeDeclinedC, 404, box_kind::kNotice, Fixed, Fixed, OnNpcTradeDeclinedC, Given,               \
      box_flag::kName)                                                                                       \
    X(ShowMsgTradeDeclinedD, 404, box_kind::kNotice, Fixed, Fixed, OnNpcTradeDeclinedD, Given,               \
      box_flag::kName)                                                                                       \
    X(ShowMsgTradeOutOfRange, 405, box_kind::kNotice, Fixed, Fixed, OnTradeEndedNotice, Zero, 0)             \
    X(ShowMsgTradePartnerTooFar, 406, box_kind::kNotice, Fixed, Given, nullptr, Given, 0)                    \
    X(ShowMsgTradeCancelledInventoryFull, 398, box_kind::kRefusal, Fixed, Given, nullptr, Given,             \
      box_flag::kSound)                                                                                      \
    X(ShowConfirmBuy, 527, box_kind::kQuestion, Fixed, Fixed, OnBuyAnswer, Given, box_flag::kName)           \
    X(ShowConfirmBuyAmount, 528, box_kind::kQuestion, Fixed, Fixed, OnBuyAnswer, Given,                      \
      box_flag::kName | box_flag::kWide)                                                                     \
    X(ShowConfirmSell, 531, box_kind::kQuestion, Fixed, Fixed, OnSellAnswer, Given, box_flag::kName)         \
    X(ShowConfirmSellAmount, 532, box_kind::kQuestion, Fixed, Fixed, OnSellAnswer, Given,                    \
      box_flag::kName | box_flag::kWide)                                                                     \
    X(ShowMsgBuyNeedsDismount, 400, box_kind::kNotice, Fixed, Given, nullptr, Given, 0)                      \
    X(ShowMsgBuyNeedsBoarding, 401, box_kind::kNotice, Fixed, Given, nullptr, Given, 0)                      \
    X(ShowMsgBuyRankTooLow, 456, box_kind::kNotice, Fixed, Given, nullptr, Given, box_flag::kName)           \
    X(ShowMsgBuyItemError, 399, box_kind::kNotice, Fixed, Fixed, OnBuyNoMoneyClosed, Given, 0)               \
    X(ShowMsgSellItemError, 402, box_kind::kNotice, Fixed, None, nullptr, Given, 0)                          \
    X(ShowMsgNotEnoughMoneyA, 395, box_kind::kNotice, Fixed, Given, nullptr, Given, 0)                       \
    X(ShowMsgNotEnoughMoneyB, 394, box_kind::kNotice, Fixed, Given, nullptr, Given, 0)                       \
    X(ShowMsgNotEnoughMoneyC, 395, box_kind::kNotice, Fixed, Given, nullptr, Given, 0)                       \
    X(ShowConfirmUseBankDeposit, 396, box_kind::kQuestion, Fixed, Given, nullptr, Given, 0)                  \
    X(ShowConfirmRescueFee, 438, box_kind::kQuestion, Fixed, Fixed, OnRescueFeeAnswer, Given,                \
      box_flag::kSigned)                                                                                     \
    X(ShowConfirmTransportFee, 439, box_kind::kQuestion, Fixed, Fixed, OnTransportFeeAnswer, Given,          \
      box_flag::kSigned)                                                                                     \
    X(ShowConfirmRepairFee, 407, box_kind::kQuestion, Fixed, Given, nullptr, Given, box_flag::kWide)         \
    X(ShowConfirmTaxiFee, 423, box_kind::kQuestion, Fixed, Given, nullptr, Number,                           \
      box_flag::kSigned | box_flag::kNotCentred)                                                             \
    X(ShowConfirmShuttleFee, 534, box_kind::kQuestion, Fixed, Fixed, OnLaunchFeeAnswer, Given,               \
      box_flag::kWide)                                                                                       \
    X(ShowConfirmShuttleFeeB, 534, box_kind::kQuestion, Fixed, Fixed, OnReentryFeeAnswer, Given,             \
      box_flag::kWide)                                                                                       \
    X(ShowMsgShuttleSuspended, 536, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                        \
    X(ShowMsgEmergencyRepairError, 499, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                    \
    X(ShowMsgNotEnoughMaterials, 408, box_kind::kNotice, Fixed, Fixed, OnNoticeActivateWindow, Given, 0)     \
    X(ShowMsgProductionLineBusy, 0, box_kind::kNotice, LineBusy, Fixed, OnNoticeActivateWindow, Given, 0)    \
    X(ShowMsgCannotDismantle, 349, box_kind::kNotice, Fixed, Fixed, OnNoticeActivateWindow, Given,           \
      box_flag::kJournal)                                                                                    \
    X(ShowMsgDismantleSkillTooLow, 350, box_kind::kNotice, Fixed, Fixed, OnNoticeActivateWindow, Given,      \
      box_flag::kJournal)                                                                                    \
    X(ShowMsgCannotUpgrade, 501, box_kind::kNotice, Fixed, Fixed, OnNoticeActivateWindow, Given,             \
      box_flag::kJournal)                                                                                    \
    X(ShowMsgUpgradeSkillTooLow, 500, box_kind::kNotice, Fixed, Fixed, OnNoticeActivateWindow, Given,        \
      box_flag::kJournal)                                                                                    \
    X(ShowMsgUpgradeLimit, 502, box_kind::kNotice, Fixed, Fixed, OnNoticeActivateWindow, Given,              \
      box_flag::kJournal)                                                                                    \
    X(ShowMsgDyeSkillTooLow, 526, box_kind::kNotice, Fixed, Fixed, OnNoticeActivateWindow, Given,            \
      box_flag::kJournal)                                                                                    \
    X(ShowMsgProductionSucceeded, 0, box_kind::kSuccess, Succeeded, Fixed, OnProductionResultClosed, Given,  \
      box_flag::kName)                                                                                       \
    X(ShowMsgProductionFailed, 0, box_kind::kNotice, Failed, Fixed, OnProductionFailedClosed, Given,         \
      box_flag::kName)                                                                                       \
    X(ShowMsgProductionError, 0, box_kind::kNotice, Error, None, nullptr, Zero, 0)                           \
    X(ShowMsgProductionItemError, 0, box_kind::kNotice, ItemError, None, nullptr, Zero, 0)                   \
    X(ShowMsgFacilityCancelledShotDown, 529, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)               \
    X(ShowMsgFacilityCancelledMoved, 530, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                  \
    X(ShowMsgMiningSucceeded, 511, box_kind::kSuccess, Fixed, Fixed, OnMiningSucceededClosed, Zero,          \
      box_flag::kName)                                                                                       \
    X(ShowMsgMiningFailed, 515, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                            \
    X(ShowMsgMineChangePlace, 512, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                         \
    X(ShowMsgNoMineableResources, 513, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                     \
    X(ShowMsgMinerDestroyed, 524, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                          \
    X(ShowMsgMineError, 523, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                               \
    X(ShowMsgMineItemError, 522, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                           \
    X(ShowMsgCampRankTooLow, 457, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                          \
    X(ShowMsgCampNotHere, 458, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                             \
    X(ShowMsgCampSetupFailed, 497, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                         \
    X(ShowMsgCampDestroyed, 464, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                           \
    X(ShowMsgQuestError, 535, box_kind::kNotice, Fixed, None, nullptr, Zero, 0)                              \
    X(ShowMsgNotice, 0, box_kind::kNotice, Ready, None, nullptr, Zero, 0)                                    \
    X(ShowConfirmAddedToFriendList, 308, box_kind::kQuestion, Fixed, Fixed, OnFriendAddedAnswer, Number,     \
      box_flag::kName)                                                                                       \
    X(ShowMsgRemovedFromFriendList, 309, box_kind::kNotice, Fixed, Fixed, OnFriendRemovedClosed, Number,     \
      box_flag::kName)                                                                                       \
    X(ShowMsgFriendRequestRefused, 310, box_kind::kNotice, Fixed, Fixed, OnFriendRefusedClosed, Number,      \
      box_flag::kName)                                                                                       \
    X(ShowConfirmFriendDelete, 312, box_kind::kQuestion, Fixed, Fixed, OnFriendDeleteAnswer, Number,         \
      box_flag::kName)                                                                                       \
    X(ShowMsgFriendDeletePending, 313, box_kind::kNotice, Fixed, Fixed, OnNoticeFocusControl, Given,         \
      box_flag::kName)                                                                                       \
    X(ShowMsgFriendListFull, 311, box_kind::kNotice, Fixed, Given, nullptr, Given, 0)                        \
    X(ShowMsgChatMembersExceeded, 294, box_kind::kNotice, Fixed, Given, nullptr, Given, 0)                   \
    X(ShowMsgPartyChatLimit, 292, box_kind::kNotice, Fixed, Given, nullptr, Given, 0)                        \
    X(ShowMsgGroupChatLimit, 293, box_kind::kNotice, Fixed, Given, nullptr, Given, 0)                        \
    X(ShowConfirmTeamCreate, 461, box_kind::kQuestion, Fixed, Fixed, OnTeamCreateAnswer, Given,              \
      box_flag::kName)                                                                                       \
    X(ShowMsgTeamCreated, 465, box_kind::kSuccess, Fixed, Fixed, OnTeamCreatedClosed, Given,                 \
      box_flag::kName)                                                                                       \
    X(ShowMsgTeamNameInvalid, 462, box_kind::kRefusal, Fixed, Fixed, OnTeamNameInvalidClosed, Given, 0)      \
    X(ShowMsgAlreadyInTeam, 467, box_kind::kRefusal, Fixed, Fixed, OnTeamCreateFailedClosed, Given, 0)       \
    X(ShowMsgTeamCreateFailed, 468, box_kind::kNotice, Fixed, Fixed, OnTeamCreateFailedClosed, Given, 0)     \
    X(ShowMsgTeamCreateTooSoon, 498, box_kind::kRefusal, Fixed, Fixed, OnTeamCreateFailedClosed, Given, 0)   \
    X(ShowConfirmTeamDisband, 463, box_kind::kQuestion, Fixed, Fixed, OnTeamDisbandAnswer, Given,            \
      box_flag::kName)                                                                                       \
    X(ShowMsgTeamDisbanded, 470, box_kind::kSuccess, Fixed, Fixed, OnTeamDisbandedClosed, Given,             \
      box_flag::kName)                                                                                       \
    X(ShowMsgTeamWasDisbanded, 475, box_kind::kSuccess, Fixed, Fixed, OnTeamDisbandedClosed, Given,          \
      box_flag::kName)                                                                                       \
    X(ShowMsgTeamDisbandFailed, 471, box_kind::kRefusal, Fixed, Fixed, OnTeamDisbandFailedClosed, Given, 0)  \
    X(ShowMsgTeamDisbandFailedB, 471, box_kind::kRefusal, Fixed, Fixed, OnTeamDisbandFailedClosed, Given, 0) \
    X(ShowConfirmTeamLeave, 485, box_kind::kQuestion, Fixed, Fixed, OnTeamLeaveAnswer, Given,                \
      box_flag::kName | box_flag::kNameRequired)                                                             \
    X(ShowMsgTeamLeft, 483, box_kind::kSuccess, Fixed, Fixed, OnEmptyAnswer, Zero, box_flag::kName)          \
    X(ShowMsgTeamMemberLeft, 484, box_kind::kSuccess, Fixed, Fixed, OnEmptyAnswer, Zero, box_flag::kName)    \
    X(ShowConfirmTeamExpel, 486, box_kind::kQuestion, Fixed, Fixed, OnTeamExpelAnswer, Given,                \
      box_flag::kName | box_flag::kNameRequired)                                                             \
    X(ShowMsgTeamMemberExpelled, 487, box_kind::kSuccess, Fixed, Fixed, OnEmptyAnswer, Zero,                 \
      box_flag::kName)                                                                                       \
    X(ShowMsgExpelledFromTeam, 491, box_kind::kNotice, Fixed, Fixed, OnEmptyAnswer, Zero,                    \
      box_flag::kName | box_flag::kNameRequired)                                                             \
    X(ShowMsgTeamJoined, 472, box_kind::kSuccess, Fixed, Fixed, OnEmptyAnswer, Zero, box_flag::kName)        \
    X(ShowMsgTeamMemberJoined, 473, box_kind::kSuccess, Fixed, Fixed, OnEmptyAnswer, Zero, box_flag::kName)  \
    X(ShowMsgTeamInviteRefused, 481, box_kind::kNotice, Fixed, None, nullptr, Zero,                          \
      box_flag::kName | box_flag::kNameRequired)                                                             \
    X(ShowMsgTeamInviteCancelled, 493, box_kind::kNotice, Fixed, None, nullptr, Zero,                        \
      box_flag::kName | box_flag::kNotCentred | box_flag::kJournal)                                          \
    X(ShowMsgTeamInviteLimit, 494, box_kind::kNotice, Fixed, Fixed, OnTeamInviteLimitClosed, Given, 0)       \
    X(ShowMsgAlreadyInSameTeam, 489, box_kind::kRefusal, Fixed, Fixed, OnTeamMembershipNoticeClosed, Zero,   \
      box_flag::kName)                                                                                       \
    X(ShowMsgAlreadyInOtherTeam, 490, box_kind::kRefusal, Fixed, Fixed, OnTeamMembershipNoticeClosed, Zero,  \
      box_flag::kName)

// Values follow the order of the list from 0: ShowMsgContainerFull is 0, ShowMsgContainerFullEx 1,
// ShowMsgCannotPutItem 2. Inserting a row renumbers those after it, so a stored number would
// change its meaning. One byte allows for 256 rows.
enum class MessageBoxOp : std::uint8_t {
// Keeps the first column and swallows the others through the ellipsis, so editing a text id or
// flag leaves the enumeration alone. The row for text 514 becomes just "ShowMsgContainerIsFull,";
// the comma left after the last name is legal in an enumeration.
#define KQ_MESSAGE_BOX_OP(name, ...) name,
    // Any other expansion of the same list yields its entries in this same order, which keeps
    // enumerators and rows in step without a second list to maintain.
    KQ_MESSAGE_BOXES(KQ_MESSAGE_BOX_OP)
#undef KQ_MESSAGE_BOX_OP
};

// One row of the catalogue.
struct MessageBoxRow {
    // Equals the row's position in the list, as no enumerator is given an explicit value.
    MessageBoxOp op;
    // Not a key: 404 stands in four rows, and 395, 397, 471 and 534 in two each. To find a row,
    // use op. It is 0 exactly where text is something other than Fixed.
    std::int32_t textId;
    // Each kQuestion row has a Fixed or Given answer, never None, because the choice between 201
    // and 202 would otherwise reach nobody. New questions should keep to this.
    std::uint32_t boxKind;
    BoxText text;
    // Needed beside callback because a null there has two meanings: no callback at all for None,
    // and "take the caller's" for Given.
    BoxAnswer answer;
    // Non-null only when answer is Fixed; args.callback plays no part in such rows.
    MessageBoxCallback callback;
    // Rows with a Given answer also take a Given context, except the taxi question, which uses
    // Number so that the fee shown is the fee handed to the answer.
    BoxContext context;
    // Zero is common and means plain text, centred, with no sound and no journal line.
    std::uint16_t flags;
};

// What an operation is given; a name is only ever an argument of the text, never its format.
struct MessageBoxArgs {
    // Names come from other players and may contain a percent sign. Used as a format, a name
    // holding "%s" would make the call read an argument that was not passed; as an argument it is
    // printed as it is.
    std::u16string name;
    // A count, a fee or, for the trade request and the friend boxes, the player's id.
    std::uint64_t number = 0;
    // The container kind or the facility kind.
    std::int32_t kind = 0;
    // Matters to rows whose context is Given. Left at 0, a callback that looks up a window
    // receives id 0 instead of the window the caller meant.
    std::uint32_t context = 0;
    // Matters to rows whose answer is Given. The compiler does not insist on it, so a caller that
    // forgets it for text 396 asks the bank question with no one to receive the answer.
    MessageBoxCallback callback = nullptr;
};

// Since the enumerators count up from 0 in list order, a table expanded from the same list can be
// indexed with op directly.
const MessageBoxRow& MessageBoxRowOf(MessageBoxOp op);

// The standard notices and questions, one row per string-table text: each operation loads its text, fills
// in what it is given and opens a message box of its kind. The catalogue holds no data; lower layers reach
// it through its port.
class MessageBoxCatalogue final : public MessageBoxPort {
  public:
    // Nothing checks at compile time that args holds what the row needs. ShowConfirmBuyAmount with
    // a name, number 12 and a window id as context gives question 528 with the name in %s, 12 as
    // %I64u, and OnBuyAnswer called with that id. Rows that need nothing, such as
    // ShowMsgCampDestroyed, can rely on the default args.
    void Show(MessageBoxOp op, const MessageBoxArgs& args = {});

    // The callback is the caller's own, as the row has a Given answer; context is what that
    // callback gets back, and containerKind only selects the word in the text.
    void ShowMsgContainerFull(std::int32_t containerKind, std::uint32_t context,
                              MessageBoxCallback callback) override;
    // Text 514 names no container and reports to no callback, so use ShowMsgContainerFull where
    // the caller must react to the closing.
    void ShowMsgContainerIsFull() override;
    void ShowMsgCampSetupFailed() override;
    void ShowMsgEmergencyRepairError() override;
    void ShowMsgShuttleSuspended() override;
    // The signed id becomes the unsigned context of OnBuyNoMoneyClosed by ordinary conversion,
    // which keeps all 32 bits: 7 stays 7 and -1 becomes 4294967295.
    void ShowMsgBuyItemError(std::int32_t windowId) override;
    void ShowMsgSellItemError(std::uint32_t context) override;
    void ShowProductErrorMessage(std::int32_t facilityKind) override;
    // The requester's id travels as args.number, not args.context, because the row's context is
    // Number; put in the other field it would be lost and the answer would name player 0.
    void ShowConfirmTradeRequest(std::uint32_t requesterId, const std::u16string& requesterName) override;
    // For a declined trade that ends in OnTradeEndedNotice. The method of the same text without
    // the A runs the NPC steps instead, and takes its two arguments in the opposite order.
    void ShowMsgTradeDeclinedA(std::uint32_t context, const std::u16string& partnerName) override;
    void ShowMsgTradeOutOfRange() override;
    void ShowMsgTradeDeclined(const std::u16string& partnerName, std::uint32_t context) override;
    // As in the other friend rows, playerId must go into args.number, from which the row takes the
    // callback's context.
    void ShowConfirmAddedToFriendList(const std::u16string& adderName, std::uint32_t playerId) override;
    void ShowMsgRemovedFromFriendList(const std::u16string& removerName, std::uint32_t playerId) override;
    void ShowMsgFriendRequestRefused(const std::u16string& name, std::uint32_t playerId) override;
    void ShowPlainMessageBox(const std::u16string& text) override;
    // No session of the key, or a group chat: no box (PartyChatInvite.cpp).
    void ShowConfirmPartyChatInvite(const ChatSessionKey& key, const std::u16string& inviterName) override;
    // The community window asks.
    void ShowConfirmFriendDelete(const std::u16string& name, std::uint32_t playerId);
    // Neither this nor ShowConfirmFriendDelete overrides a port method, so a caller holding only a
    // MessageBoxPort cannot reach them.
    void ShowMsgFriendDeletePending(const std::u16string& name, std::int32_t windowId);
    // The item lines fill the %s of text 511 through kName, so this "name" can be several lines
    // long.
    void ShowMsgMiningSucceeded(const std::u16string& itemLines) override;
    // This method and the five after it have rows with answer None, context Zero and no flags:
    // closing such a box triggers nothing.
    void ShowMsgMiningFailed() override;
    void ShowMsgMineChangePlace() override;
    void ShowMsgNoMineableResources() override;
    void ShowMsgMinerDestroyed() override;
    void ShowMsgMineItemError() override;
    void ShowMsgMineError() override;
};

// Returns the concrete class and not the port, which gives callers Show and with it the rows that
// have no method of their own.
MessageBoxCatalogue& GetMessageBoxStatic();

// The word of a container kind as the boxes write it; false for a kind without one.
bool GetContainerKindName(std::int32_t kind, std::u16string& name);

// The taxi command's side of the taxi fee (the command sets it): the request paid from the source, and
// the end of a declined or unpaid call. Until it is set the fee answers send nothing.
struct TaxiFeeHooks {
    // The fee comes back from the callback's unsigned context and is signed again here, matching
    // the %d it was shown with. Null until set, so test it before calling.
    void (*request)(std::int32_t fee, PaySource source) = nullptr;
    // Independent of request: a command may set one and leave the other null, so each pointer
    // needs its own test.
    void (*cancel)() = nullptr;
};
// Has to run before the first taxi question is answered, since an answer given earlier finds both
// pointers null and the call is neither paid nor ended.
void SetTaxiCommand(const TaxiFeeHooks& command);
