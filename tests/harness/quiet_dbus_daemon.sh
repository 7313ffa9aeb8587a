#!/usr/bin/env bash
# dbus-daemon for dbus-run-session --dbus-daemon=: the bus, and the services
# it starts (desktop portals that find no PipeWire, the accessibility bus),
# write their talk to a log in XDG_RUNTIME_DIR instead of the stage's output.
# (dbus-run-session reads the bus's address from a descriptor of its own.)
exec dbus-daemon "$@" >>"${XDG_RUNTIME_DIR:-/tmp}/session-bus.log" 2>&1
