// Reads the text form of a form description into a DfmObject tree.
//
// The format, as this reader accepts it (UTF-8, an optional byte-order mark
// is skipped; lines end with LF, CRLF or CR; spaces and tabs separate tokens;
// there are no comments):
//
//   object Name: TClass          header; "inherited" or "inline" may stand
//     Prop = value                 for "object" (DfmObject::Kind says which)
//     Font.Name = 'Arial'        property names may be dotted
//     object Child: TClass       child objects nest to any depth up to a
//     end                          fixed limit (kMaxDfmNesting)
//   end                          nothing but blanks may follow the last end
//
// Keywords (object, inherited, inline, end, item) are matched without regard
// to case. Names are ASCII: a letter or '_', then letters, digits and '_'.
//
// Values:
//   123  -45                     Integer (64-bit, decimal)
//   $FF  $0000FFFF               Integer (1..16 hex digits, taken as the 64-bit
//                                  pattern, so $FFFFFFFFFFFFFFFF is -1)
//   1.5  -0.25  2E10  1.5e-3     Float
//   'It''s'#13#10'ok'            String: quoted parts ('' is a quote) and
//   'first' +                      #nnn / #$hex character codes, written next
//     'second'                     to each other; '+' joins strings across
//                                  lines. Codes are Unicode code points; a
//                                  UTF-16 surrogate pair written as two codes
//                                  is joined into one character. The result
//                                  is UTF-8 and may hold zero bytes.
//   True  clRed  alTop  A.B      Identifier (dots allowed)
//   [biSystemMenu, biMinimize]   Set of names, possibly empty: []
//   ( 'a' 'b' 12 )               List of values separated by blanks
//   { 0A1B 2C3D                  Binary: pairs of hex digits, blanks and line
//     4E }                         breaks anywhere between pairs
//   < item A = 1 end             Collection: items, each a run of properties
//     item A = 2 end >             closed by end
//
// A description that does not follow this format throws Exception whose
// Message reads "<descriptionName>(<line>): <problem>", for example
// "rc4main.dfm(12): expected '=' after property name 'Left'".
#pragma once

#include "platform/dfm/dfm_tree.h"

#include <string_view>

// How deeply objects, lists and collections may nest inside each other; a
// description nested deeper is rejected rather than risking the stack.
inline constexpr int kMaxDfmNesting = 64;

// Parses one description whose top object is the whole of `text`.
// `descriptionName` (such as "rc4main.dfm") only labels error messages.
DfmObject ParseDfm(std::string_view text, std::string_view descriptionName);
