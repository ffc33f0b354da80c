// Opens the compound document with libgsf and copies out the workbook stream.
#include "container.h"

#include "errors.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <strings.h>

namespace xls {

namespace {

constexpr uint8_t kOleSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

template <class T>
struct Owned {
    T *p = nullptr;
    explicit Owned(T *q) : p(q) {}
    Owned(const Owned &) = delete;
    Owned &operator=(const Owned &) = delete;
    ~Owned()
    {
        if (p)
            g_object_unref(p);
    }
};

// A file that is not a compound document: say what it looks like.
[[noreturn]] void refuseForeign(const uint8_t *data, size_t size)
{
    if (size >= 4 && data[0] == 'P' && data[1] == 'K' && data[2] < 0x10 && data[3] < 0x10)
        throw Refusal(
            "the file is an Office Open XML workbook (.xlsx) or another ZIP archive, not an Excel 97-2003 "
            ".xls workbook; .xlsx files are not supported");
    if (size >= 4 && data[0] == 0x09 && (data[1] == 0x00 || data[1] == 0x02 || data[1] == 0x04))
        throw Refusal("the file is an Excel 2.x-4.0 (BIFF2-4) worksheet, which is not supported");
    if (size >= 4 && data[0] == 0x09 && data[1] == 0x08)
        throw Refusal(
            "the file is a bare Excel worksheet stream (BIFF) without its compound-document container, which "
            "is not supported");
    throw Refusal("the file is not an Excel workbook (no compound-document signature)");
}

bool nameIs(const char *name, const char *wanted)
{
    return name && strcasecmp(name, wanted) == 0;
}

// The compound document over input, for the caller to own. Throws Damaged when libgsf cannot
// read it.
GsfInfile *openCompoundDocument(GsfInput *input)
{
    GError *err = nullptr;
    GsfInfile *ole = gsf_infile_msole_new(input, &err);
    if (!ole) {
        std::string why = err && err->message ? err->message : "unreadable compound document";
        if (err)
            g_error_free(err);
        throw Damaged("the compound document is unreadable (" + why + ")");
    }
    if (err)
        g_error_free(err);
    return ole;
}

// Index of the "Workbook" stream, else of the "Book" stream, in any letter case; storages of
// those names do not count. Throws Refusal when there is neither.
int findWorkbookStream(GsfInfile *ole)
{
    const int n = gsf_infile_num_children(ole);
    int workbook = -1, book = -1;
    bool encryptedPackage = false;
    for (int i = 0; i < n; ++i) {
        const char *name = gsf_infile_name_by_index(ole, i);
        if (nameIs(name, "EncryptionInfo") || nameIs(name, "EncryptedPackage"))
            encryptedPackage = true;
        const bool isWorkbook = nameIs(name, "Workbook"), isBook = nameIs(name, "Book");
        if (!isWorkbook && !isBook)
            continue;
        Owned<GsfInput> child(gsf_infile_child_by_index(ole, i));
        if (!child.p)
            continue;
        if (GSF_IS_INFILE(child.p) && gsf_infile_num_children(GSF_INFILE(child.p)) >= 0)
            continue; // a storage, not a stream
        if (isWorkbook && workbook < 0)
            workbook = i;
        if (isBook && book < 0)
            book = i;
    }
    const int index = workbook >= 0 ? workbook : book;
    if (index < 0) {
        if (encryptedPackage)
            throw Refusal(
                "the file is an encrypted (password-protected) Office Open XML workbook, which is not supported");
        throw Refusal("the compound document holds no workbook stream (not an Excel workbook)");
    }
    return index;
}

} // namespace

WorkbookStream openWorkbookStream(const uint8_t *data, size_t size)
{
    if (size == 0)
        throw Refusal("the file is empty");
    if (size < sizeof kOleSignature || std::memcmp(data, kOleSignature, sizeof kOleSignature) != 0)
        refuseForeign(data, size);

    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });

    Owned<GsfInput> input(gsf_input_memory_new(data, gsf_off_t(size), FALSE));
    if (!input.p)
        throw Damaged("the compound document cannot be opened");
    Owned<GsfInfile> ole(openCompoundDocument(input.p));
    const int index = findWorkbookStream(ole.p);

    struct Objects {
        GsfInput *input = nullptr, *stream = nullptr;
        GsfInfile *ole = nullptr;
        ~Objects()
        {
            if (stream)
                g_object_unref(stream);
            if (ole)
                g_object_unref(ole);
            if (input)
                g_object_unref(input);
        }
    };
    auto objects = std::make_shared<Objects>();
    objects->stream = gsf_infile_child_by_index(ole.p, index);
    if (!objects->stream)
        throw Damaged("the workbook stream cannot be opened");
    const gsf_off_t streamSize = gsf_input_size(objects->stream);
    // A stream cannot hold more bytes than the file: libgsf never allocates from an unbacked size.
    if (streamSize < 0 || uint64_t(streamSize) > size)
        throw Damaged("the workbook stream is larger than the file");
    if (streamSize == 0)
        throw Damaged("the workbook stream is empty");
    // One read without a buffer: libgsf hands out the file's own bytes when the sectors are in
    // order, else its buffer of the stream's size; either stays valid until the next read.
    const guint8 *bytes = gsf_input_read(objects->stream, size_t(streamSize), nullptr);
    if (!bytes)
        throw Damaged("the workbook stream cannot be read");
    std::swap(objects->ole, ole.p);
    std::swap(objects->input, input.p);
    WorkbookStream result;
    result.m_bytes = std::span<const uint8_t>(bytes, size_t(streamSize));
    result.m_holder = std::move(objects);
    return result;
}

} // namespace xls
