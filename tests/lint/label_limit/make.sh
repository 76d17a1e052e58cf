# 10001 labels: *define, *start and *l1 ... *l9999.
{ printf '*define\ngame\n*start\nend\n'; seq -f '*l%.0f' 1 9999; } > 0.txt
