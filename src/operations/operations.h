// The punching operations the interpreter dispatches to. Each takes a copy of the block being
// executed, reads and writes the session's coordinate state and draws through the session's
// drawing context; every hit goes through the run's hit budget (tool_hit.h).
#pragma once

#include "files/program_data.h"
#include "interpreter/session.h"

namespace tolescope {

// Single hits, offsets and moves (single_hits.cpp).
void ExecST(Session& session, DecodedBlock block);
void ExecG93(Session& session, DecodedBlock block);
void ExecG25G27(Session& session, DecodedBlock block);
void ExecG70(Session& session, DecodedBlock block);

// Hole patterns (hole_patterns.cpp).
void ExecG26(Session& session, DecodedBlock block);
void ExecG28(Session& session, DecodedBlock block);
void ExecG29(Session& session, DecodedBlock block);

// Grid patterns (grid_patterns.cpp).
void ExecG36(Session& session, DecodedBlock block);
void ExecG37(Session& session, DecodedBlock block);

// Line and arc nibbling (nibbling.cpp).
void ExecG69G79(Session& session, DecodedBlock block);
void ExecG68G78(Session& session, DecodedBlock block);

// Shearing and square punching (shearing.cpp).
void ExecG66(Session& session, DecodedBlock block);
void ExecG67(Session& session, DecodedBlock block);

}  // namespace tolescope
