/*
 * Fills a window with controls according to its id. BuildWindowLayout finds the id's range in
 * kCases and calls that entry's setup function, which has the layout registry build the complete
 * layout or builds the window node and then picks nodes, list views and edit boxes one group at a
 * time. List views go through AddListView: PlaceControlAtNode gives the list its place and the
 * node's defaults, then a ListShape overrides them and settles the column widths. The setup
 * functions keep no state of their own; node data comes from the registry singleton.
 */
#include "client/gamewindow/WindowLayout.h"

#include <initializer_list>
#include <vector>

#include "client/ui/UiWindow.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/widgets/UiAnimEditBox.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiListView.h"

namespace {

// BuildWindowLayout turns down higher ids before it scans the table, so a case for a new id above
// this needs the limit raised as well.
constexpr std::int32_t kLastWindowId = 308;

// The standard scroll bar (sprite sets of the bar, the thumb and the two arrows) and item highlight.
constexpr std::uint32_t kScrollBarFaces[] = {0, 6022, 6020, 6021};
constexpr std::uint32_t kHighlightFace = 5011;
constexpr std::int32_t kTitleFont = 4;
constexpr std::uint32_t kRight = CUiCell::kAlignRight;

// Column widths that are not fixed: the rest of the client width, or the rest less two pixels.
constexpr std::int16_t kRest = -1;
// Both markers are negative so that the width sum in AddListView, which adds up positive widths
// only, passes over them. A width of 0 is taken literally.
constexpr std::int16_t kRestLess2 = -2;
// In a Column this stands for the font the list has when its columns are set; in a ListShape it
// leaves the font that came from the node.
constexpr std::int32_t kListFont = -1;

// One column of a list view. The alignment and font apply to the column's cells; the title above
// them is drawn with alignment 0 and kTitleFont whatever is set here.
struct Column {
    const char16_t* title;
    std::int16_t width;
    std::uint32_t alignment = 0;
    std::int32_t font = kListFont;
};

// What AddListView applies on top of the layout node. The defaults describe the common list:
// header shown, scroll bar and highlight, item layout (16, 0, 2, 4), and the node's own font and
// item height.
struct ListShape {
    std::vector<Column> columns;
    bool header = true;
    std::int32_t indent = 0;
    std::int32_t drawMode = 1;
    // The item layout set on the list; markColumn 0 leaves the node's.
    std::int16_t markColumn = 16, markX = 0, textGap = 2;
    std::int32_t markFont = 4;
    bool scrollBarAndHighlight = true;
    // The rest width leaves out the item layout's three values.
    bool restLessItemLayout = true;
    std::int32_t font = kListFont;
    std::int16_t itemHeight = 0;
};

// Null when the registry has no layout for the id, so callers test the result. The cast drops
// const because the build calls are made through a non-const pointer.
CUiLayout* LayoutOf(std::int32_t id) {
    return const_cast<CUiLayout*>(
        CUiLayoutRegistry::GetInstance().FindLayout(static_cast<std::uint32_t>(id)));
}

void Frame(CUiWindow& window, std::int32_t id) {
    if (CUiLayout* layout = LayoutOf(id)) layout->BuildWindowNode(window);
}

// Builds the nodes in the order given, which the setup functions use to put some nodes before or
// after the controls they create themselves.
void Nodes(CUiWindow& window, std::int32_t id, std::initializer_list<std::uint32_t> nodes) {
    CUiLayout* layout = LayoutOf(id);
    if (!layout) return;
    for (std::uint32_t node : nodes) layout->BuildNode(window, node);
}

// Both ends are included: 203 to 218 builds sixteen nodes.
void NodeRange(CUiWindow& window, std::int32_t id, std::uint32_t first, std::uint32_t last) {
    CUiLayout* layout = LayoutOf(id);
    if (!layout) return;
    for (std::uint32_t node = first; node <= last; ++node) layout->BuildNode(window, node);
}

// Order matters here: the list must be placed first, since that brings its size and the node's
// font, item layout and height. The shape then overrides those, and only after that can the widths
// and the column fonts be worked out.
CUiListView* AddListView(CUiWindow& window, std::uint32_t nodeId, const ListShape& shape) {
    const auto columnCount = static_cast<std::uint32_t>(shape.columns.size());
    auto* list = static_cast<CUiListView*>(
        PlaceControlAtNode(window, nodeId, std::make_unique<CUiListView>(columnCount)));
    if (shape.font != kListFont) list->SetFont(shape.font);
    if (shape.itemHeight > 0) list->SetItemHeight(shape.itemHeight);
    if (shape.scrollBarAndHighlight) {
        list->CreateScrollBar(kScrollBarFaces[0], kScrollBarFaces[1], kScrollBarFaces[2], kScrollBarFaces[3]);
        list->SetHighlightSpriteSet(kHighlightFace);
    }
    if (shape.markColumn != 0)
        list->SetItemLayout(shape.markColumn, shape.markX, shape.textGap, shape.markFont, 0xFFFFFFFF);

    // Width left for a kRest column. With a client width of 300, a 72-pixel count column, the
    // scroll bar (16) and the default item layout (16 + 0 + 2), it is 300 - 72 - 16 - 18 = 194.
    // The fixed widths have to leave room within the node's client width.
    int rest = list->GetClientRect().width;
    for (const Column& c : shape.columns)
        if (c.width > 0) rest -= c.width;
    if (shape.scrollBarAndHighlight) rest -= kListScrollBarWidth;
    if (shape.restLessItemLayout) rest -= shape.markColumn + shape.markX + shape.textGap;

    CUiCellArray header(columnCount);
    for (std::uint32_t i = 0; i < columnCount; ++i) {
        const Column& c = shape.columns[i];
        // The header cell and the column cell share this width, which keeps each title above its
        // column. Every kRest column gets the full rest, so a shape should hold just one flexible
        // column.
        const int width = c.width == kRest ? rest : c.width == kRestLess2 ? rest - 2 : c.width;
        header.GetCellAt(i)->Init(c.title, 0, static_cast<std::int16_t>(width), 0, kTitleFont);
        CUiCell column;
        // The column cell carries no text, only the width, alignment and font. GetFont already
        // reflects a font set by the shape above.
        column.Init(u"", 0, static_cast<std::int16_t>(width), c.alignment,
                    c.font == kListFont ? list->GetFont() : c.font);
        list->SetColumn(i, column);
    }
    // Header cells are set even for a list that hides its header; in CountShape their titles are
    // empty.
    list->SetHeaderCells(header, false);
    if (shape.header)
        list->ShowHeader();
    else
        list->HideHeader();
    list->SetCellIndent(shape.indent);
    list->SetDrawMode(shape.drawMode);
    return list;
}

// Item name and count without a header. In a 300-pixel client width the name column gets 194 with
// the scroll bar and 210 without it.
ListShape CountShape(std::int32_t drawMode, bool scrollBar) {
    ListShape shape{{{u"", kRest}, {u"", 72, kRight}}};
    shape.header = false;
    shape.drawMode = drawMode;
    shape.scrollBarAndHighlight = scrollBar;
    return shape;
}

// A whole layout whose list child takes the item layout (16, 0, 0, 4, -1).
void WholeWithListLayout(CUiWindow& window, std::int32_t id, std::uint32_t listId) {
    CUiLayoutRegistry::GetInstance().BuildWindow(window, static_cast<std::uint32_t>(id));
    // A child that is absent or is not a list box gives null here and the window stays as the
    // registry built it.
    if (auto* list = dynamic_cast<CUiListBox*>(window.FindChild(listId)))
        list->SetItemLayout(16, 0, 0, 4, 0xFFFFFFFF);
}

// A caret-animated edit box made from its node: font 2 or the node's, the node's colour and length.
void AnimEditAt(CUiWindow& window, std::int32_t id, std::uint32_t nodeId, bool nodeFont) {
    const CUiLayoutNode* node =
        CUiLayoutRegistry::GetInstance().FindNode(static_cast<std::uint32_t>(id), nodeId);
    // Without the node there is no place or look to copy, so no edit box is added.
    if (!node) return;
    auto edit = std::make_unique<CUiAnimEditBox>();
    // The qualified call runs CUiControl's own Create even if a derived class overrides it. The
    // node's text is kept here, whereas PlaceControlAtNode passes an empty one.
    edit->CUiControl::Create(&window, node->style, node->id, node->spriteSet, node->text, node->x, node->y,
                             node->width, node->height);
    edit->SetFont(nodeFont ? node->font : 2);
    edit->SetColor(node->colour);
    // Only an edit box node carries a maximum length; for another kind of node the box keeps its
    // own default.
    if (const auto* box = dynamic_cast<const CUiEditBoxNode*>(node)) edit->SetMaxLength(box->maxTextLength);
    // The window takes ownership and edit is empty afterwards, so every setting has to come before
    // this call.
    window.AddChild(std::move(edit));
}

using Setup = void (*)(CUiWindow& window, std::int32_t id);

void Whole(CUiWindow& window, std::int32_t id) {
    CUiLayoutRegistry::GetInstance().BuildWindow(window, static_cast<std::uint32_t>(id));
}
// Does nothing on purpose, yet its table entry makes BuildWindowLayout answer true, which tells
// the caller that the id is known.
void BuildsItself(CUiWindow&, std::int32_t) {}

// Node 202 is built after both edit boxes, and 100 and 203 before them. The boxes take font 2
// here; Login106 keeps the node's font.
void Login101(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    Nodes(w, id, {100, 203});
    AnimEditAt(w, id, 200, false);
    AnimEditAt(w, id, 201, false);
    Nodes(w, id, {202});
}
void Login106(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    Nodes(w, id, {100});
    AnimEditAt(w, id, 201, true);
    NodeRange(w, id, 202, 212);
    NodeRange(w, id, 217, 229);
    Nodes(w, id, {213, 214, 216, 215, 200});
}
void Develop212(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddCountListPlain(w, 200, true);
    Nodes(w, id, {201, 203, 204, 205, 202, 206, 100});
}
void Develop(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddCountListPlain(w, 200, true);
    Nodes(w, id, {201, 202, 203, 100});
}
void ProductionList(CUiWindow& w, std::int32_t id) { WholeWithListLayout(w, id, 200); }
void Preview214(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddMaterialList(w, 203);
    AddMaterialList(w, 205);
    Nodes(w, id, {100, 200, 201, 202, 204, 206, 207, 208});
}
void Preview224(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddMaterialList(w, 205);
    AddMaterialList(w, 207);
    Nodes(w, id, {100});
    NodeRange(w, id, 200, 204);
    Nodes(w, id, {206});
    NodeRange(w, id, 208, 213);
}
void Preview228(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddMaterialList(w, 213);
    AddMaterialList(w, 215);
    Nodes(w, id, {100});
    NodeRange(w, id, 200, 212);
    Nodes(w, id, {214, 216, 217, 218});
}
// With no scroll bar, only the count column (76) and the item layout (18) come off the rest: 300
// leaves 206 for the name. Font 2 replaces the node's and so also reaches the columns.
void Production215(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    ListShape shape{{{u"Item Name", kRest}, {u"About Count", 76, kRight}}};
    shape.scrollBarAndHighlight = false;
    shape.font = 2;
    AddListView(w, 203, shape);
    Nodes(w, id, {100, 200, 201, 202, 204, 205});
}
void Production216(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddMaterialList(w, 206);
    Nodes(w, id, {200, 201, 202, 207, 208, 209, 100, 203, 204, 205});
}
void Backpack(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddCountList(w, 202, true);
    Nodes(w, id, {200, 201, 203, 100});
}
void Container(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddCountList(w, 200, true);
    Nodes(w, id, {201, 100});
}
void Hangar(CUiWindow& w, std::int32_t id) { WholeWithListLayout(w, id, 200); }
// The registry has to build the children first, as FindChild has nothing to disable before that.
void MainMenu(CUiWindow& w, std::int32_t id) {
    Whole(w, id);
    for (std::uint32_t child : {202u, 203u})
        if (CUiControl* button = w.FindChild(child)) button->SetEnabled(false);
}
// The first column has width 0. Mark column 0 keeps the node's item layout, and its values are not
// taken off the rest, so a client width of 300 gives the name 300 - 40 - 16 - 2 = 242.
void Community(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    ListShape shape{{{u"", 0}, {u"Name", kRestLess2}, {u"Status", 40, 0, 4}}};
    shape.markColumn = 0;
    shape.restLessItemLayout = false;
    // Columns without a font of their own get font 0 in place of the list's font; the status
    // column keeps 4.
    for (Column& c : shape.columns)
        if (c.font == kListFont) c.font = 0;
    AddListView(w, 200, shape);
    Nodes(w, id, {201, 202, 203, 100});
}
void Window256(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddCountList(w, 203, true);
    Nodes(w, id, {100, 200, 201, 202, 204, 205, 206});
}
void WeaponList(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddCountList(w, 233, true);
    Nodes(w, id,
          {100, 200, 201, 205, 209, 213, 217, 221, 225, 229, 203, 207, 211, 215, 219, 223, 227, 231, 202,
           206, 210, 214, 218, 222, 226, 230, 204, 208, 212, 216, 220, 224, 228, 232, 235, 236, 234});
}
// Both widths are fixed, so the rest is computed but no column takes it. Mark column 0 keeps the
// item layout from the node.
void Skill(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    ListShape shape{{{u"", 180}, {u"", 40, kRight}}};
    shape.indent = 2;
    shape.markColumn = 0;
    AddListView(w, 200, shape);
    NodeRange(w, id, 201, 205);
    Nodes(w, id, {100});
}
void Bank(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddCountList(w, 202, true);
    Nodes(w, id, {200, 201, 203, 204, 205, 206, 100});
}
void ShopBuy(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddPriceList(w, 202);
    Nodes(w, id, {100, 200, 201});
    NodeRange(w, id, 203, 218);
}
void ShopSell(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddPriceStockList(w, 202);
    Nodes(w, id, {100, 200, 201});
    NodeRange(w, id, 203, 222);
}
// Serves windows 271 and 272. Each gets its own layout through the id, so both layouts need list
// places at nodes 206 and 210.
void Trade(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    AddCountList(w, 206, true);
    AddCountList(w, 210, true);
    Nodes(w, id, {204, 208, 213, 214, 100, 201, 203, 205, 207, 209, 211, 212});
}
void Transfer(CUiWindow& w, std::int32_t id) { WholeWithListLayout(w, id, 201); }
void Loot(CUiWindow& w, std::int32_t id) { Container(w, id); }
// The fixed columns take 152 + 42 + 90 = 284, so a client width of 500 gives the name 500 - 284 -
// 16 - 18 - 2 = 180.
void Team(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    ListShape shape{
        {{u"Name", kRestLess2, 0, 0}, {u"Class", 152, 0, 4}, {u"Sex", 42, 0, 4}, {u"Status", 90, 0, 0}}};
    shape.indent = 1;
    shape.itemHeight = 20;
    shape.markFont = 0;
    AddListView(w, 201, shape);
    Nodes(w, id, {100, 200, 202, 203, 204, 205});
}
// Unlike the other setups with list views, this one builds its nodes first and adds the two lists
// last.
void TownLists(CUiWindow& w, std::int32_t id) {
    Frame(w, id);
    Nodes(w, id, {201});
    NodeRange(w, id, 203, 209);
    Nodes(w, id, {100});
    ListShape towns{{{u"TID", 30}, {u"Name", kRest}, {u"Nation", 40}}};
    towns.indent = 1;
    towns.font = 2;
    AddListView(w, 200, towns);
    ListShape facilities{{{u"AID", 30}, {u"FID", 50}, {u"Name", kRest}}};
    facilities.indent = 1;
    facilities.font = 2;
    AddListView(w, 202, facilities);
}

// One run of ids, both ends included, with its setup function. The first matching entry wins, so
// ranges must not overlap.
struct LayoutCase {
    std::int32_t first, last;
    Setup setup;
};

// Every id with a case; an id not listed has none.
constexpr LayoutCase kCases[] = {
    {0, 0, Whole},          {101, 101, Login101},       {102, 103, Whole},         {105, 105, Whole},
    {106, 106, Login106},   {107, 108, Whole},          {111, 112, Whole},         {200, 200, BuildsItself},
    {205, 205, Whole},      {209, 209, Whole},          {212, 212, Develop212},    {213, 213, ProductionList},
    {214, 214, Preview214}, {215, 215, Production215},  {216, 216, Production216}, {217, 221, Whole},
    {222, 222, Develop},    {223, 223, ProductionList}, {224, 224, Preview224},    {225, 225, Whole},
    {226, 226, Develop},    {227, 227, ProductionList}, {228, 228, Preview228},    {229, 229, Whole},
    {230, 230, Develop},    {231, 231, ProductionList}, {232, 232, Preview214},    {233, 241, Whole},
    {242, 242, Backpack},   {243, 243, Container},      {244, 244, Hangar},        {245, 248, Whole},
    {249, 249, MainMenu},   {250, 250, Community},      {251, 255, Whole},         {256, 256, Window256},
    {257, 257, Whole},      {258, 258, WeaponList},     {259, 264, Whole},         {265, 265, Skill},
    {266, 266, Bank},       {267, 268, Whole},          {269, 269, ShopBuy},       {270, 270, ShopSell},
    {271, 272, Trade},      {273, 273, Transfer},       {274, 286, Whole},         {287, 287, Loot},
    {288, 292, Whole},      {293, 293, Team},           {294, 300, Whole},         {303, 307, Whole},
    {308, 308, TownLists},
};

// A text gap of 0 makes the item layout take 16 pixels, so a client width of 300 leaves the item
// name 300 - 144 - 16 - 16 = 124.
ListShape MaterialShape() {
    ListShape shape{{{u"Item", kRest}, {u"Required", 72, kRight}, {u"Quantity", 72, kRight}}};
    shape.indent = 2;
    shape.textGap = 0;
    return shape;
}

}  // namespace

// A negative id passes the upper limit but falls in no range, so it also answers false. True means
// that a case was found and run, not that the registry held the layout.
bool BuildWindowLayout(CUiWindow& window, std::int32_t id) {
    if (id > kLastWindowId) return false;
    for (const LayoutCase& c : kCases) {
        if (id < c.first || id > c.last) continue;
        c.setup(window, id);
        return true;
    }
    return false;
}

// The control is added before the node lookup, so the window owns it in either case and the
// returned pointer does not carry ownership. Without a node it stays a child that was never
// created from a layout.
CUiControl* PlaceControlAtNode(CUiWindow& window, std::uint32_t nodeId, std::unique_ptr<CUiControl> control) {
    CUiControl* placed = window.AddChild(std::move(control));
    // The lookup uses the window's own id, not the one given to BuildWindowLayout; the two must
    // agree by the time a list is placed.
    const CUiLayoutNode* node = CUiLayoutRegistry::GetInstance().FindNode(window.GetId(), nodeId);
    if (!node) return placed;
    placed->Create(&window, node->style, node->id, node->spriteSet, u"", node->x, node->y, node->width,
                   node->height);
    // Item layout and height are copied only when the node describes a list box and the control is
    // one; any other pairing gets just place, look and font.
    if (const auto* listNode = dynamic_cast<const CUiListBoxNode*>(node)) {
        if (auto* list = dynamic_cast<CUiListBox*>(placed)) {
            list->SetItemLayout(listNode->itemLayout1, listNode->itemLayout2, listNode->itemLayout3,
                                listNode->itemLayout4, 0xFFFFFFFF);
            list->SetItemHeight(listNode->itemHeight);
        }
    }
    placed->SetFont(node->font);
    return placed;
}

CUiListView* AddMaterialList(CUiWindow& window, std::uint32_t nodeId) {
    return AddListView(window, nodeId, MaterialShape());
}

CUiListView* AddPriceList(CUiWindow& window, std::uint32_t nodeId) {
    ListShape shape{{{u"Item Name", kRest}, {u"Price", 96, kRight}}};
    shape.drawMode = 0;
    return AddListView(window, nodeId, shape);
}

// The column titled "Rest" is a fixed 64 pixels; the flexible one is the item name, which gets 300
// - 160 - 16 - 18 = 106 of a client width of 300.
CUiListView* AddPriceStockList(CUiWindow& window, std::uint32_t nodeId) {
    return AddListView(window, nodeId,
                       {{{u"Item Name", kRest}, {u"Price", 96, kRight}, {u"Rest", 64, kRight}}});
}

// Differs from AddCountList only in the draw mode, 0 here and 1 there.
CUiListView* AddCountListPlain(CUiWindow& window, std::uint32_t nodeId, bool scrollBar) {
    return AddListView(window, nodeId, CountShape(0, scrollBar));
}

CUiListView* AddCountList(CUiWindow& window, std::uint32_t nodeId, bool scrollBar) {
    return AddListView(window, nodeId, CountShape(1, scrollBar));
}
