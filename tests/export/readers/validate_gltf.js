// Validates a glTF file with the Khronos glTF-Validator and prints its
// report's issues as JSON. Exit status 0 without errors, 1 with errors, 2
// when the validator could not run.
const fs = require('fs');
const validator = require('gltf-validator');

const file = process.argv[2];
const data = new Uint8Array(fs.readFileSync(file));
validator.validateBytes(data, {maxIssues: 100})
    .then((report) => {
      console.log(JSON.stringify(report.issues, null, 1));
      process.exit(report.issues.numErrors > 0 ? 1 : 0);
    })
    .catch((error) => {
      console.error(String(error));
      process.exit(2);
    });
