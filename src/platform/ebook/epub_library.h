#ifndef TREVANTO_PLATFORM_EPUB_LIBRARY_H_
#define TREVANTO_PLATFORM_EPUB_LIBRARY_H_

// The e-book library's interface. Paths are UTF-8 byte strings, so
// non-ASCII names work under any locale.
// Thread rule: none needed; the export thread calls it, nothing is shared.

#ifdef __cplusplus
extern "C" {
#endif

// Packs the content of the folder `dir` (with or without a final "/") into
// the EPUB file `epub_path`: the entry "mimetype" first, stored, without an
// extra field, holding "application/epub+zip"; every other regular file
// deflated under its path relative to the folder. Symbolic links are left
// out, so nothing from outside the folder gets packed. Anything already at
// `epub_path` (a file, a symbolic link) is refused and left as it is.
// Returns 0 on success; on failure returns -1 and leaves nothing of its own
// at `epub_path`.
int GW_CreateEpubFromDir(const char* dir, const char* epub_path);

#ifdef __cplusplus
}
#endif

#endif  // TREVANTO_PLATFORM_EPUB_LIBRARY_H_
