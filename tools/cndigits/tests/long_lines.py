#!/usr/bin/env python3
"""The real cndigits on lines longer than its blocks: an input line of more
than 1 MiB (its input block) whose output line is more than half its 1 MiB
output block, between short lines, and the same through --csv. Every line
must come out whole and in its place. And a line of 300 MB, far past the
64 MiB that a line may take, with the program's address space held to
200 MiB: the line is refused by its number, and the lines after it convert.

    long_lines.py PROGRAM
"""
import os
import resource
import subprocess
import sys

NUMERALS = "零壹贰叁肆伍陆柒捌玖"


def main():
    program = sys.argv[1]
    long = "".join(str(i * 7 % 10) for i in range(3 << 19))  # 1.5 MiB of digits
    spelled = "".join(NUMERALS[int(d)] for d in long)
    failures = 0
    for args, data, want in [
        (["digits"], f"2\n{long}\n3\n{long}", f"贰\n{spelled}\n叁\n{spelled}\n"),
        (["digits", "--csv", "2"], f"a,2\r\n\"{long}\",{long}\r\nb,3\r\n",
         f"a,2,贰\r\n\"{long}\",{long},{spelled}\r\nb,3,叁\r\n"),
    ]:
        run = subprocess.run([program] + args, input=data.encode(), capture_output=True, check=False)
        if run.returncode != 0 or run.stderr or run.stdout != want.encode():
            got = run.stdout.decode(errors="replace")
            print(f"FAIL {' '.join(args)}: status {run.returncode}, {len(got)} characters out, "
                  f"{len(want)} wanted, first difference at "
                  f"{next((i for i, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want)))}; "
                  f"standard error: {run.stderr[:300]!r}")
            failures += 1
    failures += not endless_line(program)
    print(f"2 runs with lines of {len(long)} bytes and one of 300 MB, {failures} failed")
    return 1 if failures else 0


def endless_line(program):
    limit = 200 << 20

    def hold_memory():
        # AddressSanitizer reserves terabytes of address space for itself: under
        # it the line is refused all the same, and its own checks watch the memory.
        if "ASAN_OPTIONS" not in os.environ:
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    feed = subprocess.Popen(["sh", "-c", f"head -c {300 << 20} /dev/zero | tr '\\000' 7; printf '\\n5\\n'"],
                            stdout=subprocess.PIPE)
    run = subprocess.run([program, "amount"], stdin=feed.stdout, capture_output=True, preexec_fn=hold_memory,
                         check=False)
    feed.stdout.close()
    feed.wait()
    want_errors = b"cndigits: line 1: longer than 64 MiB, refused\n"
    if run.returncode != 2 or run.stdout != "\n伍元整\n".encode() or run.stderr != want_errors:
        print(f"FAIL a line of 300 MB in {limit >> 20} MiB: status {run.returncode}, output {run.stdout[:100]!r}, "
              f"standard error {run.stderr[:300]!r}")
        return False
    return True


if __name__ == "__main__":
    sys.exit(main())
