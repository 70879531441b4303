// The cipher form on the headless backend as the Windows bridge sees it:
// only its accessibility nodes, so that a test of the bridge can include
// the system's headers, whose macros clash with the framework's names.
#pragma once

#include "platform/accessibility/accessible_node.h"

#include <memory>
#include <string>

class CipherFormNodes {
public:
    CipherFormNodes();
    ~CipherFormNodes();

    // The shown cipher form's node.
    a11y::Node& Frame();
    // Runs the nodes' queued changes (actions, edits, focus) now, as the
    // event loop would.
    void RunPosted();
    // The field's text as the form holds it, in UTF-8 (edSrc, edPass, edTag,
    // edOrg).
    std::string FieldText(const std::string& field) const;
    // What RC4加密 puts in the ciphertext field for these UTF-8 texts.
    static std::string Ciphertext(const std::string& plaintext, const std::string& key);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
