#!/bin/bash
# Saves a picture of an area of the virtual display, for screenshot_driver.
#   shot.sh NAME WxH+X+Y --done FILE
# writes $SHOT_DIR/NAME.png, then "ok" or "failed: why" into FILE (the driver
# runs under Wine, which starts this script but cannot wait for it).
set -u
name=$1 geometry=$2 done_file=${4:-}
finish() {
    if [ -n "$done_file" ]; then
        echo "$1" >"$done_file.tmp" && mv -f "$done_file.tmp" "$done_file"
    fi
}
if import -display "${SHOT_DISPLAY:-$DISPLAY}" -window root -crop "$geometry" +repage "$SHOT_DIR/$name.png" 2>"$SHOT_DIR/$name.log"; then
    finish ok
else
    finish "failed: import $geometry"
fi
