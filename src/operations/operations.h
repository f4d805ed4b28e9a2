// The punching operations the interpreter dispatches to. Each takes the block being executed
// (a view of its record), reads and writes the session's coordinate state and draws through the session's
// drawing context; every hit goes through the run's hit budget (tool_hit.h).
#pragma once

#include "files/program_data.h"
#include "operations/machine_state.h"

namespace tolescope {

// Single hits, offsets and moves (single_hits.cpp).
void ExecST(MachineState& session, DecodedBlock block);
void ExecG93(MachineState& session, DecodedBlock block);
void ExecG25G27(MachineState& session, DecodedBlock block);
void ExecG70(MachineState& session, DecodedBlock block);

// Hole patterns (hole_patterns.cpp).
void ExecG26(MachineState& session, DecodedBlock block);
void ExecG28(MachineState& session, DecodedBlock block);
void ExecG29(MachineState& session, DecodedBlock block);

// Grid patterns (grid_patterns.cpp).
void ExecG36(MachineState& session, DecodedBlock block);
void ExecG37(MachineState& session, DecodedBlock block);

// Line and arc nibbling (nibbling.cpp).
void ExecG69G79(MachineState& session, DecodedBlock block);
void ExecG68G78(MachineState& session, DecodedBlock block);

// Shearing and square punching (shearing.cpp).
void ExecG66(MachineState& session, DecodedBlock block);
void ExecG67(MachineState& session, DecodedBlock block);

}  // namespace tolescope
