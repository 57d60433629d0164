#pragma once

#include "system/files.hpp"

/// Puts in place what waits in the batch, for a test that wants the files themselves.
inline ErrorStatus commitAll(ReplacementBatch& batch)
{
    CString unreplaced;
    CStringArray changed;
    return batch.commit(unreplaced, changed);
}
