# sky.jpg lies loose; bg\inarc.jpg only in arc.rov.
printf 'x' > sky.jpg
mkdir bg && printf 'x' > bg/inarc.jpg
"$VELMORA_PACK" create arc.rov bg/inarc.jpg > /dev/null
rm -r bg
