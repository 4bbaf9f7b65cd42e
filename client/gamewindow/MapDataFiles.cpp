#include "client/gamewindow/MapDataFiles.h"

#include <cstring>
#include <span>
#include <string_view>

#include "client/ui/widgets/UiSpriteWindow.h"
#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/formats/ByteStream.h"
#include "qn/string/QnString.h"

namespace {

constexpr int kLineBytes = 259;
constexpr std::size_t kLineUnits = 260;

// A text of the map files: a count and that many UTF-16LE units. fits turns false for a count beyond the
// format's limit or the bytes left.
std::u16string Text(QnByteReader& in, bool& fits) {
    const std::uint16_t count = in.U16();
    if (count > kMapTextUnits || !in.Fits(count, 2)) {
        fits = false;
        return {};
    }
    std::u16string text(count, u'\0');
    for (char16_t& unit : text) unit = static_cast<char16_t>(in.U16());
    return text;
}

tagQN_3DVECTOR Vector(QnByteReader& in) {
    tagQN_3DVECTOR v;
    v.x = in.F32();
    v.y = in.F32();
    v.z = in.F32();
    return v;
}

// The bytes from the offset on, or none when the offset leaves no room for the record's fixed fields:
// checked before any field is read.
bool RecordBytes(const std::uint8_t* bytes, std::uint32_t size, std::uint32_t offset,
                 std::uint32_t fixedBytes, std::span<const std::uint8_t>& out) {
    if (offset > size || size - offset < fixedBytes) return false;
    out = {bytes + offset, size - offset};
    return true;
}

// The engine's file at the path, whole, for one parse; null when it does not open.
class OpenedFile {
  public:
    explicit OpenedFile(const char16_t* path)
        : factory_(QN::g_pGlobal->pFile),
          file_(factory_ ? factory_->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1)
                         : nullptr) {}
    ~OpenedFile() {
        if (file_) factory_->DeleteFileObject(file_);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    tagQN_FILE* get() const { return file_; }

  private:
    CQnFile* factory_;
    tagQN_FILE* file_;
};

// The line without the line breaks at its end.
std::string_view WithoutLineBreaks(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

}  // namespace

bool ParseMap2DRecord(const std::uint8_t* bytes, std::uint32_t size, std::uint32_t offset,
                      Map2DRecordFields& out) {
    std::span<const std::uint8_t> record;
    if (!RecordBytes(bytes, size, offset, kMap2DFixedBytes, record)) return false;
    QnByteReader in(record);
    Map2DRecordFields read;
    read.mapId = in.I32();
    bool textsFit = true;
    read.listFile = Text(in, textsFit);
    read.title = Text(in, textsFit);
    read.pictureNumber = in.I32();
    read.tileWidth = static_cast<std::int16_t>(in.U16());
    read.tileHeight = static_cast<std::int16_t>(in.U16());
    read.columns = static_cast<std::int16_t>(in.U16());
    read.rows = static_cast<std::int16_t>(in.U16());
    read.extentX = in.F32();
    read.extentY = in.F32();
    read.zoom = in.F32();
    read.originX = in.F32();
    read.originY = in.F32();
    // A grid without columns or rows holds no image.
    if (!textsFit || !in.Ok() || read.columns <= 0 || read.rows <= 0) return false;
    out = std::move(read);
    return true;
}

bool ParseMap3DRecord(const std::uint8_t* bytes, std::uint32_t size, std::uint32_t offset, Map3DRecord& out) {
    std::span<const std::uint8_t> record;
    if (!RecordBytes(bytes, size, offset, kMap3DFixedBytes, record)) return false;
    QnByteReader in(record);
    Map3DRecord read;
    bool textsFit = true;
    read.modelFile = Text(in, textsFit);
    read.title = Text(in, textsFit);
    read.mapId = in.I32();
    read.pictureNumber = in.I32();
    read.fieldOfView = in.F32();
    read.nearPlane = in.F32();
    read.farPlane = in.F32();
    read.modelScale = in.F32();
    read.eyeOffset = Vector(in);
    read.target = Vector(in);
    read.initialRotation = Vector(in);
    read.up = Vector(in);
    read.rotationLimit = in.F32();
    read.farZoomLimit = Vector(in);
    read.nearZoomLimit = Vector(in);
    read.panMaximum = Vector(in);
    read.panMinimum = Vector(in);
    if (!textsFit || !in.Ok()) return false;
    read.areaId = out.areaId;
    out = std::move(read);
    return true;
}

int ReadMap2DRecord(std::u16string& backgroundTile, SpriteWindowDef& out, std::uint32_t offset) {
    Map2DRecordFields record;
    {
        const OpenedFile file(kMap2DDataPath);
        if (!file.get() || !ParseMap2DRecord(file.get()->GetBuffer(), file.get()->GetSize(), offset, record))
            return 0;
    }
    out.id = static_cast<std::uint32_t>(record.mapId);
    out.SetName(record.title);
    out.extraId = static_cast<std::uint32_t>(record.pictureNumber);
    out.SetSize({record.tileWidth, record.tileHeight});
    out.SetSourceRect({0, 0, record.tileWidth, record.tileHeight});
    out.SetGrid(record.columns, record.rows);
    out.SetFloatParam(record.zoom);
    out.SetVectorA({record.extentX, record.extentY});
    out.SetVectorB({record.originX, record.originY});
    std::vector<std::u16string> tiles;
    std::u16string path;
    // A list name that would lead out of the list folder names no list.
    if (XmJoinDataPath(kMapTextListFolder, record.listFile, path))
        ReadMapTextList(path, std::int32_t(record.columns) * record.rows, tiles, backgroundTile);
    out.SetFrames(tiles);
    return 1;
}

int ReadMapTextList(const std::u16string& path, std::int32_t maximumCount, std::vector<std::u16string>& names,
                    std::u16string& firstLine) {
    const OpenedFile file(path.c_str());
    if (!file.get()) return 0;
    char line[kLineBytes];
    bool first = true;
    while ((first || std::int64_t(names.size()) < maximumCount) && file.get()->fgets(line, kLineBytes)) {
        std::u16string name = tagQN_STRING::FromMultiByte(WithoutLineBreaks({line, std::strlen(line)})).str();
        if (name.size() > kLineUnits) name.resize(kLineUnits);
        // The images lie in the list's folder: a name that could lead out of it names no image.
        if (!XmStaysUnderRoot(name)) name.clear();
        if (first)
            firstLine = std::move(name);
        else
            names.push_back(std::move(name));
        first = false;
    }
    return 1;
}

int ReadMap3DRecord(Map3DRecord& out, std::uint32_t offset) {
    const OpenedFile file(kMap3DDataPath);
    return file.get() && ParseMap3DRecord(file.get()->GetBuffer(), file.get()->GetSize(), offset, out) ? 1
                                                                                                       : 0;
}
