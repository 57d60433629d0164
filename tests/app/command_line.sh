#!/bin/bash
# The built program as a user meets it: command_line.sh PROGRAM DRAWING
program=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$2" "$folder/house.json"
cd "$folder" || exit
export XDG_CONFIG_HOME=$folder/settings LC_ALL=C.UTF-8

# expect STATUS PATTERN ARGUMENT...: the program says one line, on either stream.
expect() {
    local status=$1 pattern=$2 said
    shift 2
    said=$("$program" "$@" 2>&1)
    if [[ $? != "$status" || $said != $pattern || $said == *$'\n'* ]]; then
        echo "roombook $*: expected status $status and \"$pattern\", but it said: $said"
        exit 1
    fi
}

expect 0 '8 rooms measured; wrote house.xlsx' house.json
expect 0 '* wrote a.xlsx, b_Walls.csv, *, c.json' house.json --xlsx a.xlsx --csv b.csv --save c.json
expect 0 '' c.json --quiet
expect 0 'roombook [0-9]*' --version
long=$(printf 'a%.0s' {1..245}).xlsx
expect 0 "8 rooms measured; wrote $long" house.json --xlsx "$long"
expect 1 'missing.json: the file cannot be read: no such file' missing.json
expect 2 'roombook: * (see --help)'
expect 2 'roombook: * (see --help)' house.json --pdf
for option in --xlsx --csv --save; do
    expect 2 "roombook: $option: \"--quiet\" is taken for an option where a file name is due; ./--quiet names a file*" \
        house.json $option --quiet
done
if [[ -n $(find . -name '*quiet*') ]]; then
    echo "roombook took an option for the name of a file: $(find . -name '*quiet*')"
    exit 1
fi

help=$("$program" --help) && [[ $help == *DRAWING*--xlsx*--csv*--save*--quiet*0*1*2* ]] || {
    echo "roombook --help failed or left out an option or the exit status: $help"
    exit 1
}

# Settings that cannot be read are left as they are, and said so; those that can keep every value.
settings=$XDG_CONFIG_HOME/plandra/registry.xml
printf '<Registry>\n<Value Path="a" Text="b"' >"$settings.mine"
cp "$settings.mine" "$settings"
expect 0 "$settings: warning: the settings cannot be read (not well-formed in line 2: *)*" house.json --quiet
cmp -s "$settings" "$settings.mine" || {
    echo "roombook replaced settings that it could not read: $(cat "$settings")"
    exit 1
}
printf '<Registry><Value Path="software/plandra/profiles/default/general/templatepath" Text="%s"/></Registry>' \
    "$folder/mine" >"$settings"
# The template folder set there is looked in instead of the one beside the program.
expect 0 "house.json: warning: the template $folder/mine/Ruzerido Templates/*.xlt cannot be opened*" house.json --quiet
grep -q "Text=\"$folder/mine\"" "$settings" || {
    echo "roombook lost the template folder of the settings: $(cat "$settings")"
    exit 1
}
rm "$settings" "$settings.mine"

# Stopped while it writes, here by the signal for a file too large: it ends by that signal and leaves nothing behind.
{ (ulimit -f 4 -c 0; exec "$program" house.json); } 2>/dev/null
status=$?
leftovers=$(find . -name '*.tmp')
if [[ $status != $((128 + $(kill -l XFSZ))) || -n $leftovers ]]; then
    echo "roombook stopped while it wrote: expected the status of SIGXFSZ and no temporary file, but got $status $leftovers"
    exit 1
fi

# As on a full disk.
trap '' XFSZ
ulimit -f 4
expect 1 'house.xlsx: cannot be written: file too large' house.json
