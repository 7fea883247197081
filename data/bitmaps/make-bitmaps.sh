#!/bin/sh
# Rebuilds the numbered bitmaps from the Adwaita icon theme (Debian package
# adwaita-icon-theme) and ImageMagick drawings. Run from this folder.
set -eu
THEME=/usr/share/icons/Adwaita
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# icon NAME SIZE: the theme's image at SIZE, scaled from a larger one when the
# theme has none at that size.
icon() {
    for s in "$2x$2" 24x24 48x48 64x64; do
        f=$(ls "$THEME/$s"/*/"$1.png" 2>/dev/null | head -n 1 || true)
        if [ -n "$f" ]; then
            convert "$f" -background none -resize "$2x$2" -gravity center -extent "$2x$2" PNG32:-
            return
        fi
    done
    echo "no icon $1" >&2
    exit 1
}
out() { convert - -strip -define png:exclude-chunks=date,time "PNG32:$1.png"; }

# Toolbar strip (2): the toolbar's buttons in slot order, 24x24 each.
tmp=$(mktemp -d)
i=0
for n in call-start call-stop document-open starred system-search x-office-address-book \
         mail-message-new web-browser help-contents; do
    icon "$n" 24 > "$tmp/$i.png"
    i=$((i + 1))
done
convert "$tmp"/0.png "$tmp"/1.png "$tmp"/2.png "$tmp"/3.png "$tmp"/4.png "$tmp"/5.png \
        "$tmp"/6.png "$tmp"/7.png "$tmp"/8.png -background none +append PNG32:- | out 2
rm -r "$tmp"
# Read at every start: kept uncompressed, like ../varneta.png.
python3 store-png.py 2.png

# 16x16 list pictures.
icon text-x-generic 16 | out 101
icon mail-unread 16 | out 115
icon mail-mark-important 16 | out 123
icon mail-attachment 16 | out 124
icon mail-read 16 | out 125
icon x-office-document 16 | out 126
icon web-browser 16 | out 140
icon avatar-default 16 | out 141
# Outline nodes: the folder with a boxed sign in its corner, "-" expanded,
# "+" collapsed, so the two read apart at a glance.
sign() { convert - -stroke '#404040' -fill white -draw "rectangle 8,8 14,14" -stroke black \
  -draw "line 10,11 12,11" "$@" PNG32:-; }
icon folder-open 16 | sign | out 164
icon folder 16 | sign -draw "line 11,10 11,12" | out 165
# Service list kinds: services reached with GO, items opened with GETITEM.
icon starred 16 | out 112
icon go-jump 16 | out 159
icon network-server 16 | out 182
icon image-x-generic 16 | out 122
icon x-office-presentation 16 | out 152
icon audio-x-generic 16 | out 155
icon video-x-generic 16 | out 156
icon package-x-generic 16 | out 157
icon text-html 16 | out 158

# Outline glyphs (16x16): vertical line, branch with a later sibling, branch
# to the last child. Dotted grey like the classic tree lines.
glyph() { convert -size 16x16 xc:none -stroke '#808080' -strokewidth 1 "$@" PNG32:-; }
glyph -draw "line 7,0 7,15" | out 107
glyph -draw "line 7,0 7,15" -draw "line 8,8 15,8" | out 128
glyph -draw "line 7,0 7,8" -draw "line 8,8 15,8" | out 106

# Picture buttons, 24x24.
icon document-properties 24 | out 188
icon edit-delete 24 | out 189
icon media-playback-start 24 | out 190
icon media-playback-pause 24 | out 191
icon go-up 24 | out 192
icon go-down 24 | out 193
icon window-close 24 | out 194
icon mail-read 24 | out 195
icon mail-reply-sender 24 | out 196
icon mail-send 24 | out 197
icon mail-attachment 24 | out 198
icon document-save 24 | out 199
icon x-office-address-book 24 | out 200
icon document-print 24 | out 226

# Subject buttons of the primary services, 32x32.
icon applications-internet 32 | out 205
icon computer 32 | out 209
icon camera-photo 32 | out 210
icon mark-location 32 | out 211
icon applications-office 32 | out 212
icon x-office-document 32 | out 213
icon camera-video 32 | out 215
icon applications-games 32 | out 216
icon audio-x-generic 32 | out 217

# Service logo (135), drawn: the name on a blue band.
convert -size 240x64 xc:none -fill '#1f4e9c' -draw "roundrectangle 0,0 239,63 10,10" \
        -font "$FONT" -pointsize 34 -fill white -gravity center -annotate +0-2 "Varneta" \
        -font "$FONT" -pointsize 10 -fill '#c8d8f0' -gravity south -annotate +0+4 "servizio online" \
        PNG32:- | out 135

# Item placeholder of the client-directory template, shown while an item is
# being fetched.
convert -size 120x40 xc:'#ffffe0' -stroke '#808080' -fill none -draw "rectangle 0,0 119,39" -stroke none \
        -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -pointsize 14 -fill '#404040' \
        -gravity center -annotate +0+0 "Scarica..." -colors 16 -strip ../client/ITEMS/SCARICA.GIF
