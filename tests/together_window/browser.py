#!/usr/bin/env python3
"""The test's web browser: given a sign-in page of vorn-server, approves it as the user
named in $HOME/browser-user, as a person at the browser would, and notes what it did."""
import os
import sys
import urllib.parse
import urllib.request

home = os.environ["HOME"]
link = sys.argv[1]
parts = urllib.parse.urlsplit(link)
code = urllib.parse.parse_qs(parts.query).get("code", [""])[0]
with open(os.path.join(home, "browser-user")) as f:
    user = f.read().strip()
form = urllib.parse.urlencode({"code": code, "user": user, "password": "painting-together", "answer": "approve"})
answer = f"{parts.scheme}://{parts.netloc}/vorn/accounts/sign-in/answer"
with open(os.path.join(home, "browser.log"), "a") as log:
    try:
        with urllib.request.urlopen(answer, form.encode(), timeout=60) as reply:
            log.write(f"approved {link} as {user}: {reply.status}\n")
    except Exception as error:  # noqa: BLE001 - the log is what the test reads
        log.write(f"could not approve {link}: {error}\n")
