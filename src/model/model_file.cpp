/*
 * Turns a ModelLoader into one block of bytes and back. The bytes are a magic, a version and a
 * chunk count, then a header chunk, then one chunk for each section, each made of a tag, a byte
 * length and a payload. Writer and Reader are handed to VisitFields, and SectionWriter and
 * SectionReader to VisitSections, so both directions take their order from the same walk. Reading
 * keeps the first error as text and then empties the loader. ReadModelFileByName adds archive
 * access and logging on top.
 */
#include "model/model_file.h"

#include <array>
#include <cctype>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

#include "model/model_load_log.h"
#include "model/model_loader.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/archives.h"
#include "platform/support/errors.h"
#include "platform/support/files.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

constexpr char kMagic[4] = {'T', 'S', 'M', 'F'};
// Stored little-endian, the word's bytes are 48 45 41 44, which read as the four letters in file
// order.
constexpr std::uint32_t kHeaderTag = 0x44414548u;  // "HEAD"
// Longest text field: file names fit the 260-character buffers of the callers.
constexpr std::uint32_t kMaxText = 259;
// The header chunk is counted too: twenty-one sections make 22.
constexpr std::uint32_t kChunkCount = kModelLoaderSectionCount + 1;

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
// Lets MinSize pick out fixed arrays, which are stored without a leading count.
template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};

// The fewest bytes one element takes in the file, so a count can be checked against the bytes
// left before anything is allocated for it.
template <class T> constexpr std::uint32_t MinSize() {
    // An array of three floats gives 3 * 4 = 12, so 100 remaining bytes admit a count of 8 at
    // most.
    if constexpr (std::is_arithmetic_v<T>) return sizeof(T);
    else if constexpr (IsArray<T>::value) return std::tuple_size_v<T> * MinSize<typename T::value_type>();
    else return 4;  // texts, arrays and records all begin with a word
}

// Appends each field it is called with. Nested values recurse through the same call operator until
// a number or a text is reached.
class Writer {
  public:
    explicit Writer(MemoryStream& out) : out_(out) {}
    void operator()(const std::uint8_t& v) { out_.WriteUInt8(v); }
    void operator()(const std::uint16_t& v) { out_.WriteUInt16(v); }
    void operator()(const std::int32_t& v) { out_.WriteInt32(v); }
    void operator()(const float& v) { out_.WriteFloat(v); }
    void operator()(const std::string& v) {
        // Reader refuses texts above this limit, so a longer one is cut here: of 300 bytes the
        // first 259 are stored.
        const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(v.size(), kMaxText));
        out_.WriteUInt32(n);
        out_.WriteBytes(v.data(), n);
    }
    template <class T, std::size_t N> void operator()(const std::array<T, N>& v) {
        // No count is written, since N is part of the type and Reader knows it.
        for (const T& e : v) (*this)(e);
    }
    template <class T> void operator()(const std::vector<T>& v) {
        out_.WriteUInt32(static_cast<std::uint32_t>(v.size()));
        for (const T& e : v) (*this)(e);
    }
    template <class R> requires(std::is_class_v<R>) void operator()(const R& r) {
        // VisitFields also serves Reader, which fills the record, hence the cast. The operators
        // here take const references and change nothing.
        VisitFields(const_cast<R&>(r), *this);
    }

  private:
    MemoryStream& out_;
};

// Mirror of Writer. Single reads are not checked; a failure stays in the stream, and the values
// count only once CloseChunk has accepted the chunk.
class Reader {
  public:
    explicit Reader(MemoryStream& in) : in_(in) {}
    void operator()(std::uint8_t& v) { v = in_.ReadUInt8(); }
    void operator()(std::uint16_t& v) { v = in_.ReadUInt16(); }
    void operator()(std::int32_t& v) { v = in_.ReadInt32(); }
    void operator()(float& v) { v = in_.ReadFloat(); }
    void operator()(std::string& v) {
        const std::uint32_t n = in_.ReadUInt32();
        // Both limits are tested before the resize, so a damaged length cannot ask for a huge
        // buffer.
        if (n > kMaxText || n > in_.Remaining()) return Fail("a text is longer than its room");
        v.resize(n);
        in_.ReadBytes(v.data(), n);
    }
    template <class T, std::size_t N> void operator()(std::array<T, N>& v) {
        for (T& e : v) (*this)(e);
    }
    template <class T> void operator()(std::vector<T>& v) {
        const std::uint32_t n = in_.ReadUInt32();
        if (in_.Failed()) return;
        // Dividing avoids a 32-bit overflow: 0x40000000 elements of 4 bytes would multiply to 0
        // and pass.
        if (n > in_.Remaining() / MinSize<T>()) return Fail("a count runs past its chunk");
        v.resize(n);
        for (T& e : v) {
            // A failure inside one element ends the loop instead of running through all the
            // remaining ones.
            if (in_.Failed()) return;
            (*this)(e);
        }
    }
    template <class R> requires(std::is_class_v<R>) void operator()(R& r) { VisitFields(r, *this); }

    // Keeps the first reason and marks the stream, which stops the loops above. When the bytes
    // simply run out, error stays empty and CloseChunk supplies the wording.
    void Fail(const char* why) {
        if (error.empty()) error = why;
        in_.MarkFailed();
    }
    std::string error;

  private:
    MemoryStream& in_;
};

// The length stands ahead of the payload, so the payload has to be complete in its own stream
// first.
void WriteChunk(MemoryStream& out, std::uint32_t tag, const MemoryStream& payload) {
    out.WriteUInt32(tag);
    out.WriteUInt32(payload.Length());
    out.Append(payload);
}

// Tags are 1, 2, 3 and on in visiting order, and SectionReader counts the same way, so reordering
// the sections changes the format. An empty section still gets a chunk, whose payload is just the
// count 0.
struct SectionWriter {
    MemoryStream& out;
    std::uint32_t tag = 1;
    template <class T> void operator()(const std::vector<T>& section) {
        MemoryStream payload;
        Writer write(payload);
        write(section);
        WriteChunk(out, tag++, payload);
    }
};

// Opens the next chunk: its tag must be the one expected and its length must fit the file.
bool OpenChunk(MemoryStream& in, std::uint32_t tag, MemoryStream& chunk, std::string& error) {
    const std::uint32_t readTag = in.ReadUInt32();
    const std::uint32_t length = in.ReadUInt32();
    // The comma expression stores the reason and then returns false.
    if (in.Failed()) return error = "the file ends inside a chunk header", false;
    if (readTag != tag) return error = "a chunk is missing or out of order", false;
    if (length > in.Remaining()) return error = "a chunk runs past the end of the file", false;
    // Limited to its own length, so a read inside this chunk cannot run into the next one.
    chunk.Borrow(in.Data() + in.Position(), length);
    // Moves the outer stream past the payload, where the next OpenChunk expects a header. Position
    // has to be taken before this.
    in.ReadBytes(nullptr, length);
    return true;
}

bool CloseChunk(const MemoryStream& chunk, const Reader& reader, std::string& error) {
    // Tested before the left-over bytes, because a reader that gave up halfway can leave some and
    // the real reason would be lost.
    if (chunk.Failed()) return error = reader.error.empty() ? "a chunk ends early" : reader.error, false;
    if (!chunk.AtEnd()) return error = "a chunk holds bytes it does not describe", false;
    return true;
}

// Once ok is false, the sections still to come are passed over without reading, so the first error
// stands.
struct SectionReader {
    MemoryStream& in;
    std::string& error;
    std::uint32_t tag = 1;
    bool ok = true;
    template <class T> void operator()(std::vector<T>& section) {
        if (!ok) return;
        MemoryStream chunk;
        if (!OpenChunk(in, tag++, chunk, error)) return void(ok = false);
        Reader read(chunk);
        read(section);
        ok = CloseChunk(chunk, read, error);
    }
};

}  // namespace

std::vector<std::uint8_t> WriteModelFile(const ModelLoader& loader) {
    MemoryStream out;
    out.WriteBytes(kMagic, 4);
    out.WriteUInt32(kModelFileVersion);
    out.WriteUInt32(kChunkCount);
    MemoryStream header;
    Writer write(header);
    // These four fields are listed by hand here and in ReadModelFile; the two lists must keep the
    // same order.
    write(loader.name);
    write(loader.boxMin);
    write(loader.boxMax);
    write(loader.radius);
    WriteChunk(out, kHeaderTag, header);
    SectionWriter sections{out};
    VisitSections(const_cast<ModelLoader&>(loader), sections);
    return std::vector<std::uint8_t>(out.Data(), out.Data() + out.Length());
}

bool ReadModelFile(const std::uint8_t* data, std::size_t size, ModelLoader& loader, std::string& error) {
    loader = ModelLoader();
    error.clear();
    // The stream counts in 32 bits: without this test a size of 4294967306 would be cut to 10.
    if (size > std::numeric_limits<std::uint32_t>::max()) return error = "the file is too large", false;
    MemoryStream in(data, static_cast<std::uint32_t>(size));
    char magic[4] = {};
    in.ReadBytes(magic, 4);
    const std::uint32_t version = in.ReadUInt32();
    const std::uint32_t chunks = in.ReadUInt32();
    bool ok = true;
    // A file shorter than the 12 bytes read so far is reported as no model file, before its
    // version is looked at.
    if (in.Failed() || std::memcmp(magic, kMagic, 4) != 0) ok = (error = "not a model file", false);
    else if (version != kModelFileVersion) ok = (error = "a model file version this build does not read", false);
    else if (chunks != kChunkCount) ok = (error = "another number of chunks than this version has", false);
    if (ok) {
        MemoryStream header;
        ok = OpenChunk(in, kHeaderTag, header, error);
        if (ok) {
            Reader read(header);
            read(loader.name);
            read(loader.boxMin);
            read(loader.boxMax);
            read(loader.radius);
            ok = CloseChunk(header, read, error);
        }
    }
    if (ok) {
        SectionReader sections{in, error};
        VisitSections(loader, sections);
        ok = sections.ok;
    }
    if (ok && !in.AtEnd()) ok = (error = "bytes follow the last chunk", false);
    // Chunks ahead of the bad one have already been stored by now, so the loader is reset as a
    // whole.
    if (!ok) loader = ModelLoader();
    return ok;
}

namespace {

// A refused model is read again wherever it is asked for (nothing caches a failure), so the error
// log names each file once.
std::set<std::string>& ReportedModelFiles() {
    static std::set<std::string> reported;
    return reported;
}

}  // namespace

void ForgetReportedModelFiles() {
    ReportedModelFiles().clear();
}

namespace {

// Reports the model file's failure once (names keyed as the cache keys them: without regard to
// letter case).
void ReportModelFileOnce(const char* const name, const std::string& text) {
    std::string key(name);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // insert tells whether the key was new. The text goes through "%s" so that a percent sign in a
    // file name is not taken as a format.
    if (ReportedModelFiles().insert(std::move(key)).second)
        platform::support::ReportLibraryWarning(kModelFileRefusedError, "%s", text.c_str());
}

}  // namespace

bool ReadModelFileByName(const char* name, ModelLoader& loader, ModelLoadLog& log) {
    char* data = nullptr;
    std::size_t size = 0;
    // Without a name there is nothing to key a report by, so only the load log hears of it.
    if (name == nullptr || name[0] == '\0') {
        log.Add(3, "Model file not found: ");
        return false;
    }
    if (!platform::support::LoadArchiveFile(name, &data, &size)) {
        log.Add(3, std::string("Model file not found: ") + name);
        ReportModelFileOnce(name, std::string("model ") + name + " cannot be loaded: no such file");
        return false;
    }
    std::string error;
    const bool ok = ReadModelFile(reinterpret_cast<const std::uint8_t*>(data), size, loader, error);
    // The buffer can go as soon as the read returns: texts and vectors were copied into the
    // loader's own storage.
    platform::support::FreeFileData(data);
    if (!ok) {
        log.Add(3, std::string("Model file refused: ") + name + " (" + error + ")");
        ReportModelFileOnce(name, std::string("model ") + name + " is damaged: " + error);
    }
    return ok;
}

}  // namespace tessera
