#pragma once
// Registers the screens of this subsystem with the frame's screen factory.
void register_shell_screens();
