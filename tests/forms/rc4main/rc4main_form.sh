# shellcheck shell=bash
# Sourced by the scripts that drive the main form with the pointer: the
# middles of its fields and buttons in the form's own pixels (Panel1 lies at
# 10,40 and Panel2 at 8,8 inside it), and an encryption typed through them.
# shellcheck disable=SC2034 # read by the scripts that source this
edit_x=$((10 + 104 + 132))
ed_src_y=$((40 + 20 + 10))
ed_pass_y=$((40 + 52 + 10))
ed_tag_y=$((40 + 112 + 10))
ed_org_y=$((40 + 140 + 10))
buttons_y=$((40 + 8 + 72 + 12))
encode_x=$((10 + 8 + 96 + 37))
decode_x=$((10 + 8 + 216 + 37))

# encrypt_published_vector [WHERE]: through the form, with the caller's
# `click X Y` (form pixels), type_text and copy_field (e2e_session.sh):
# types the plaintext "Plaintext" into edSrc (focused from the start) and
# the key "Key", encrypts and decrypts, and fails unless the fields hold the
# published RC4 vector's ciphertext (Wikipedia, RC4) and the plaintext
# again. WHERE (" at 2x") goes into the messages; sets ciphertext.
encrypt_published_vector() {
  type_text "Plaintext"
  click "$edit_x" "$ed_pass_y"
  type_text "Key"
  click "$encode_x" "$buttons_y"
  ciphertext=$(copy_field "$edit_x" "$ed_tag_y")
  [ "$ciphertext" = "BBF316E8D940AF0AD3" ] || fail "the ciphertext${1:-} is '$ciphertext'"
  click "$decode_x" "$buttons_y"
  local decrypted
  decrypted=$(copy_field "$edit_x" "$ed_org_y")
  [ "$decrypted" = "Plaintext" ] || fail "the decryption${1:-} is '$decrypted'"
}
