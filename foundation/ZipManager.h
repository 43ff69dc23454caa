#pragma once

#include <unzip.h>

#include <map>
#include <string>

#include "foundation/Singleton.h"

/// Reads single files out of ZIP archives without unpacking them. An archive is read whole into
/// memory through the engine's file utilities (so it may lie wherever those can read) and the
/// ZIP reader works on that memory image through the I/O callbacks below. Archives read often
/// can be kept open in a cache. A service (foundation/Singleton.h): created on first use; release()
/// closes every cached archive. Frame-loop thread only.
class ZipManager : public Singleton<ZipManager> {
public:
    /// Opens the archive at path and keeps it open in the cache under path (replacing, and
    /// closing, an earlier entry of that name); does nothing when it cannot be opened.
    void addToCache(const std::string& path);
    /// Opens the archive at path without caching it; null on failure. The caller closes the
    /// handle with unzClose.
    unzFile openZipFile(const std::string& path);
    /// A newly allocated buffer (malloc; the caller frees it with free) with the uncompressed
    /// content of fileName (compared case-sensitively) inside the archive, its length in *size.
    /// Null and *size 0 when the archive or the file cannot be read, or its data is damaged.
    /// Uses the cached handle of archivePath if there is one, else opens the archive for this
    /// call only and closes it again.
    unsigned char* getFileDataFromZip(const std::string& archivePath, const std::string& fileName, unsigned long* size);

    /// I/O callbacks on a memory image (the stream is the image). open_file reads the whole
    /// file at path through the engine's file utilities (null when it cannot be read).
    static voidpf open_file(voidpf opaque, const char* path, int mode);
    /// Copies up to count bytes from the position on; 0 at or past the end.
    static uLong read_file(voidpf opaque, voidpf stream, void* buffer, uLong count);
    /// The position in bytes.
    static long tell_file(voidpf opaque, voidpf stream);
    /// Origin 0 sets the position to offset, 1 adds offset, 2 sets it to size + offset; returns
    /// 0, or -1 (changing nothing) for any other origin.
    static long seek_file(voidpf opaque, voidpf stream, uLong offset, int origin);
    /// Frees the memory image; returns 0.
    static int close_file(voidpf opaque, voidpf stream);
    /// Always 0.
    static int testerror_file(voidpf opaque, voidpf stream);

    /// The number of memory images currently open (cached archives and handles not yet
    /// closed), for checking that no handle is left open.
    static int getOpenImageCount() { return mOpenImages; }

private:
    static constexpr unsigned kReadChunk = 64 * 1024;

    friend class Singleton<ZipManager>;
    ZipManager() = default;
    /// Closes every cached archive.
    ~ZipManager();

    static int mOpenImages;
    std::map<std::string, unzFile> mCache;
};
