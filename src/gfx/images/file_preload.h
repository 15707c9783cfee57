#pragma once
// Asking for a file ahead of its read: the texture cache hands the names of files a model will
// load soon, so their reads overlap the work before them. The call is swappable so a test can see
// what was asked.

namespace tessera {

using FilePreloadCall = void (*)(const char* name);

// The default asks the system to read a plain file's pages ahead; archive members and missing
// files are left alone (the archive reader reads a member whole when it is opened).
void PreloadFileAhead(const char* name);
// Null restores the default.
void SetFilePreloadCall(FilePreloadCall call);
FilePreloadCall GetFilePreloadCall();

}  // namespace tessera
