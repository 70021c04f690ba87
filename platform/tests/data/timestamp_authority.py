#!/usr/bin/env python3
"""A time stamp authority for the signing tests: answers RFC 3161 requests over HTTP on the loopback with
`openssl ts -reply`, signed by FOLDER/tsa.pem and FOLDER/tsa.key. Writes its port to FOLDER/tsa.port and
ends after SECONDS.

usage: timestamp_authority.py FOLDER SECONDS"""
import http.server
import os
import subprocess
import sys
import tempfile
import threading

CONFIG = """[ tsa ]
default_tsa = test_tsa
[ test_tsa ]
serial = {folder}/tsa.serial
crypto_device = builtin
signer_cert = {folder}/tsa.pem
certs = {folder}/tsa.pem
signer_key = {folder}/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256
accuracy = secs:1
ordering = yes
tsa_name = no
ess_cert_id_chain = no
ess_cert_id_alg = sha1
"""


class Authority(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "query.tsq"), "wb") as file:
                file.write(query)
            subprocess.run(["openssl", "ts", "-reply", "-config", os.path.join(FOLDER, "tsa.cnf"), "-queryfile",
                            os.path.join(work, "query.tsq"), "-out", os.path.join(work, "reply.tsr")],
                           capture_output=True, check=False)
            path = os.path.join(work, "reply.tsr")
            reply = open(path, "rb").read() if os.path.exists(path) else b""
        self.send_response(200 if reply else 500)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, *args):
        pass


FOLDER = os.path.abspath(sys.argv[1])
with open(os.path.join(FOLDER, "tsa.cnf"), "w") as config:
    config.write(CONFIG.format(folder=FOLDER))
with open(os.path.join(FOLDER, "tsa.serial"), "w") as serial:
    serial.write("01\n")
server = http.server.HTTPServer(("127.0.0.1", 0), Authority)
threading.Timer(float(sys.argv[2]), server.shutdown).start()
with open(os.path.join(FOLDER, "tsa.port.part"), "w") as port:
    port.write(str(server.server_port))
os.replace(os.path.join(FOLDER, "tsa.port.part"), os.path.join(FOLDER, "tsa.port"))
server.serve_forever()
