# The edit control's editing model: text, caret, selection, undo and the
# character and word boundaries it moves by.
target_sources(vcl PRIVATE
  edit_char_boundaries.cpp
  edit_word_boundaries.cpp
  edit_model.cpp)
