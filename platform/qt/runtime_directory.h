// The user's runtime folder for the toolkit, named before it starts.
#pragma once

namespace velmar::platform {

// Where XDG_RUNTIME_DIR is not set (a root shell, a CI job, su), the toolkit falls back to
// TMPDIR/runtime-USER and warns about it on stderr at every start. This makes and names that same folder
// first, so the toolkit takes it without a word. A folder there that is not the user's own with mode 0700 is
// left alone and the variable unset: the toolkit then reports it, as it would have. Call before the
// application object is made.
void ProvideRuntimeDirectory();

}  // namespace velmar::platform
