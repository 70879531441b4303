// How the web version names a font file the site keeps in pieces
// (font_file_stream_web.cpp reads it, app/web/web_program.cmake cuts it).
#pragma once

namespace gfx {

// A face file "pieces:<url>" is fetched from <url>.size and <url>.NNN.
constexpr const char* kFontPiecesPrefix = "pieces:";
constexpr unsigned long kFontPieceSize = 64 * 1024;

}  // namespace gfx
