// Saving a program file without ever losing the one on disk.
//
// A program is written as its lines, each followed by CR LF (the last one too), bytes as held
// in memory: nothing is added, removed or converted. The file is never rewritten in place: the
// bytes go to a new file beside it in the same folder (without a name until it is whole, where
// the file system allows: save_temporary.h), which is flushed to the disk and then renamed over
// the old name, so that a reader sees either the old file or the new one, whole.
//
// How it reports failure: IoError naming the file and the system's reason. Whatever fails
// (no room left, a read-only or vanished folder, a read-only file, a rename refused), the new
// file is removed and the old one stays byte for byte as it was. A folder the user may not
// write is named in the reason. An empty output name is not an
// input/output failure: SaveProgramFile shows kEmptyOutputNameMessage and writes nothing.
//
// What it keeps: the permission bits (and owner, when allowed) of the file it replaces; a name
// that is a symbolic link replaces the file the link points to, the link stays. What it does
// not keep: other hard links to the old file, which go on naming the old contents.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/line_list.h"
#include "files/message_sink.h"

namespace tolescope {

inline constexpr const char* kEmptyOutputNameMessage = "Nom de fichier de sortie vide";

// The system calls the writer goes through, so that a test can make one of them fail (a disk
// that fills up in the middle of a file, a flush or a rename refused). Same contracts as the
// POSIX calls: -1 and errno on failure.
struct SaveSystemCalls {
    ssize_t (*Write)(int fd, const void* bytes, std::size_t count);
    int (*Fsync)(int fd);
    int (*Rename)(const char* from, const char* to);
    // False: always a named temporary, as on a file system without unnamed files.
    bool UnnamedFiles = true;
};
// The real ones.
SaveSystemCalls SystemSaveCalls();

// Replaces `file` by `bytes` as described above. IoError names `file` as given.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes,
                 const SaveSystemCalls& calls = SystemSaveCalls());

// Replaces `file` by `lines`, each followed by CR LF, streamed without building the whole
// file in memory. IoError names `file` as given.
void WriteTextFile(const std::filesystem::path& file, LineSpan lines,
                   const SaveSystemCalls& calls = SystemSaveCalls());
inline void WriteTextFile(const std::filesystem::path& file, const LineList& lines,
                          const SaveSystemCalls& calls = SystemSaveCalls()) {
    WriteTextFile(file, LineSpan(lines), calls);
}

// The save commands: `outputName` is the text of the output-name box (UTF-8), relative to
// `folder` unless absolute. An empty name shows kEmptyOutputNameMessage through `messages` and
// returns false; otherwise the file is written (IoError naming `outputName` on failure) and
// the result is true.
bool SaveProgramFile(const std::filesystem::path& folder, std::string_view outputName,
                     LineSpan lines, MessageSink& messages,
                     const SaveSystemCalls& calls = SystemSaveCalls());
inline bool SaveProgramFile(const std::filesystem::path& folder, std::string_view outputName, const LineList& lines,
                            MessageSink& messages, const SaveSystemCalls& calls = SystemSaveCalls()) {
    return SaveProgramFile(folder, outputName, LineSpan(lines), messages, calls);
}

}  // namespace tolescope
