// What the display serves besides the document: the files a stylesheet's
// url() names, and the media types it serves them as. Only images and
// fonts, and only from the stylesheet's own directory or below it, so that
// a document's stylesheet cannot make the display hand out any other file
// the process can read.
#ifndef HOST_DISPLAY_VODISPLAYSTYLEFILES_H
#define HOST_DISPLAY_VODISPLAYSTYLEFILES_H

#include <string>

// The media type of a bitmap image named `name` (by its extension, any
// case), or null. No SVG: an SVG image is a document of its own.
const char* VO_DisplayImageType(const std::string& name);
// The media type of a font named `name`, or null.
const char* VO_DisplayFontType(const std::string& name);

// Reads the image or font that `relative` names below `directory`.
// `relative` is the rest of a request's path, still percent-encoded. It is
// refused (false) when a segment is empty, "." or "..", or decodes to
// something holding "/" or NUL; when the file is of another type, not a
// regular file, too big, or not really below `directory` once symbolic
// links are followed.
bool VO_ReadStyleFile(const std::string& directory, const std::string& relative,
                      std::string* data, const char** type);

#endif
