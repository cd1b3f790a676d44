// Serves the web build on localhost with the headers that worker threads need (cross-origin isolation:
// SharedArrayBuffer), and the gzip copies of the big files to browsers that take them.
// Usage: node web/serve.mjs DIR [PORT]   (PORT 0: any free port). Prints "serving http://127.0.0.1:PORT/".
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const root = resolve(process.argv[2] || 'build/web');
const port = Number(process.argv[3] ?? 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.ico': 'image/x-icon',
};

async function exists(path) {
  try { return (await stat(path)).isFile(); } catch { return false; }
}

const server = createServer(async (req, res) => {
  const headers = {
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
    'Cross-Origin-Resource-Policy': 'same-origin',
    'Cache-Control': 'no-cache',
  };
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    res.writeHead(400, headers).end('bad request');
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  if (!(file + sep).startsWith(root + sep) && file !== root) {
    res.writeHead(403, headers).end();
    return;
  }
  if (!(await exists(file))) {
    res.writeHead(404, headers).end('not found');
    return;
  }
  headers['Content-Type'] = types[extname(file)] || 'application/octet-stream';
  let body;
  try {
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && (await exists(file + '.gz'))) {
      body = await readFile(file + '.gz');
      headers['Content-Encoding'] = 'gzip';
    } else {
      body = await readFile(file);
    }
  } catch {
    res.writeHead(500, headers).end('cannot read the file');
    return;
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
});

server.listen(port, '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
