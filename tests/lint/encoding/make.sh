# Bytes no UTF-8 text converts to: a lead byte without its trail byte, and
# bytes that begin no Shift-JIS character.
printf '*define\ngame\n*start\n\x81\x20text\n\xfd\n\x88\x9f is fine, \xa0 is not\nend\n' > 0.txt
