#!/bin/sh
# Rebuilds the picture items of the seeded content with ImageMagick. The files
# are kept in the tree, so building vntd does not need ImageMagick.
set -e
cd "$(dirname "$0")"

banner() { # number, top colour, bottom colour, caption, width, height
  convert -size "$5x$6" "gradient:$2-$3" -font DejaVu-Sans-Bold -pointsize 18 -fill white \
    -stroke '#00000080' -strokewidth 1 -gravity center -annotate +0+0 "$4" \
    -bordercolor '#202020' -border 1 +dither -colors 64 "GIF:$1.gif"
}
button() { # number, colour, letter
  convert -size 30x30 xc:"$2" -font DejaVu-Sans-Bold -pointsize 20 -fill white -gravity center \
    -annotate +0+0 "$3" -bordercolor '#404040' -border 1 -type TrueColor "BMP3:$1.bmp"
}

banner 2000 '#1d4f91' '#5fa0e0' 'Varneta' 240 60
banner 2001 '#0b6e4f' '#62c49f' 'Internet' 160 90
banner 2002 '#3a3a7a' '#8a8ad0' 'Informatica' 160 90
banner 2003 '#7a3a12' '#e09a5a' 'Foto' 160 90
banner 2004 '#0d5c8c' '#7cc8f0' 'Viaggi' 160 90
banner 2005 '#5a5a5a' '#b0b0b0' 'Lavoro' 160 90
banner 2006 '#8c1d1d' '#e07070' 'Edicola' 160 90
banner 2007 '#1a1a1a' '#8a6d1d' 'Cinema' 160 90
banner 2008 '#2f6b1d' '#a0d070' 'Hobby' 160 90
banner 2009 '#5c1d6b' '#c080e0' 'Musica' 160 90
banner 2011 '#f0a030' '#604010' 'Tramonto a Positano' 200 120
banner 2012 '#90c0f0' '#206030' 'Dolomiti in estate' 200 120
banner 2013 '#c0c0c0' '#303030' 'Piazza del Campo' 200 120
button 2101 '#1d4f91' 'P'
button 2102 '#0b6e4f' 'G'
button 2103 '#8c1d1d' '?'
button 2104 '#7a3a12' 'F'
